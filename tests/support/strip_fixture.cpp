/*
 * Builds one-bit strip images in memory and moves whole files to and from disk for the tests.
 * Pixel access goes through one coordinate-to-byte mapping, so setting and reading a pixel agree.
 * File access is binary, which keeps CR LF pairs intact on Windows, and failures throw.
 */
#include "strip_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixture {

namespace {

// 1086 is 0x43E, so four bytes become 3E 04 00 00.
void PutLittleEndian(Bytes& b, std::size_t at, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A row is 512 / 8 = 64 bytes and the bottom row comes first: (0, 0) is in byte 960, (511, 15) in
// byte 63. Coordinates are not range-checked.
std::size_t ByteOf(int x, int y) { return static_cast<std::size_t>((15 - y) * 64 + x / 8); }

}  // namespace

Bytes AllOnes() { return Bytes(1024, 0xFF); }

void SetPixel(Bytes& pixelData, int x, int y, int value) {
    const unsigned char bit = static_cast<unsigned char>(0x80 >> (x % 8));
    if (value) pixelData[ByteOf(x, y)] |= bit;
    else pixelData[ByteOf(x, y)] &= static_cast<unsigned char>(~bit);
}

int PixelValue(const Bytes& pixelData, int x, int y) { return (pixelData[ByteOf(x, y)] >> (7 - x % 8)) & 1; }

// The header fields are fixed for 1024 bytes of pixel data; another length changes the file but
// not those fields.
Bytes StripFile(const Bytes& pixelData) {
    Bytes file(62 + pixelData.size(), 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLittleEndian(file, 2, 1086, 4);   // file size
    PutLittleEndian(file, 10, 62, 4);    // pixel data offset
    PutLittleEndian(file, 14, 40, 4);    // information header size
    PutLittleEndian(file, 18, 512, 4);   // width
    PutLittleEndian(file, 22, 16, 4);    // height, bottom-up
    PutLittleEndian(file, 26, 1, 2);     // planes
    PutLittleEndian(file, 28, 1, 2);     // bits per pixel
    PutLittleEndian(file, 34, 1024, 4);  // image size
    PutLittleEndian(file, 58, 0xFFFFFF, 4);  // colour 1 white, colour 0 black
    std::copy(pixelData.begin(), pixelData.end(), file.begin() + 62);
    return file;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so one check covers both steps.
    if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path) {
    const Bytes bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace fixture
