#pragma once
// Strip files for tests, built from pixel values rather than from the code under test.

#include <string>
#include <vector>

namespace fixture {

using Bytes = std::vector<unsigned char>;

// The 1024 bytes of pixel data, every pixel of value 1 (drawn white).
Bytes AllOnes();

// Sets the value of pixel (x, y), y counted from the top: bit 7 - x%8 of
// pixel-data byte (15 - y) * 64 + x / 8.
void SetPixel(Bytes& pixelData, int x, int y, int value);
int PixelValue(const Bytes& pixelData, int x, int y);

// A 512x16 one-bit BMP file of 1086 bytes with the given pixel data.
Bytes StripFile(const Bytes& pixelData);

void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);
std::string ReadText(const std::string& path);

}  // namespace fixture
