#pragma once
// The two strip buffers and the word swap every reader of the strip goes through.

#include <cstddef>
#include <cstdint>

namespace strip {

using Word = std::uint16_t;

constexpr int kWidth = 512;   // pixel columns
constexpr int kHeight = 16;   // image rows
constexpr std::size_t kWordCount = 512;
constexpr std::size_t kPixelDataBytes = 2 * kWordCount;
constexpr int kWordsPerRow = kWidth / 16;

// The index in StripWords of the row word that holds pixels 16j to 16j + 15 of
// image row y: the file stores the rows bottom-up.
constexpr int RowWordIndex(int y, int j) { return (kHeight - 1 - y) * kWordsPerRow + j; }

// StripWords: the pixel data as stored, two bytes a word, first byte in the low half.
// ColumnWords: the memory image, one word per pixel column.
using Words = Word[kWordCount];

// A stored word has the leftmost of its 16 pixels in the high bit of its first
// byte; swapping puts that pixel in bit 15.
constexpr Word SwapBytes(Word w) {
    return static_cast<Word>((w << 8) | (w >> 8));
}

}  // namespace strip
