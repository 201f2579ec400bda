#pragma once
// Raw binary files, as ROMs are burnt and dumped: the words one after another,
// each in as few whole bytes as hold its bits (1 for up to 8 bits, 4 for 25 to
// 32), the bits above its width 0, and nothing else: no header, no comments,
// so the shape the words are read as must come from outside the file.

#include <string>
#include <string_view>

#include "memory/image.h"
#include "memory/problem.h"

namespace memory {

enum class ByteOrder {
    kBigEndian,     // a word's most significant byte first
    kLittleEndian,  // its least significant byte first
};

// What the addresses of a file count, where a format may give them either way.
enum class Addressing {
    kWord,  // word n is at address n
    kByte,  // word n's bytes are at n x their number and on
};

constexpr unsigned BytesFor(unsigned bits) { return (bits + 7) / 8; }

std::string FormatBinary(const Image& image, ByteOrder order);

// Reads `bytes` into `image` as words of the shape's bits. No problems means a
// file of whole words, as many as the shape allows, with no bit set above the
// width; otherwise every problem found, each of the file as a whole (line 0),
// and `image` holds the whole words the file has, up to the deepest image.
Problems ReadBinary(std::string_view bytes, const Shape& shape, ByteOrder order, Image& image);

}  // namespace memory
