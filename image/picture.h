#pragma once
// A decoded picture reduced to what a memory image needs: which pixels are
// dark, a bit each.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace image {

// Row by row from the top, each row in whole 64-bit words: the leftmost pixel
// in the top bit of the first word, 1 where the pixel is dark, and every bit
// past the last pixel 0. That is the order BMP and PNG store one-bit rows in,
// and whole words give a glyph's row with a shift or two.
class Picture {
public:
    using Word = std::uint64_t;
    static constexpr int kWordBits = 64;

    Picture() = default;
    // `width` x `height` pixels, all light.
    Picture(int width, int height)
        : width_(width),
          height_(height),
          rowWords_((static_cast<std::size_t>(width) + kWordBits - 1) / kWordBits),
          words_(rowWords_ * static_cast<std::size_t>(height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t RowWords() const { return rowWords_; }

    const Word* Row(int y) const { return &words_[static_cast<std::size_t>(y) * rowWords_]; }
    // Its bits past the last pixel must stay 0.
    Word* Row(int y) { return &words_[static_cast<std::size_t>(y) * rowWords_]; }

    // Room for `rows` rows in all, added one by one: a decoder that stops at
    // a damaged row has held no more than the rows before it.
    void ReserveRows(int rows) { words_.reserve(static_cast<std::size_t>(rows) * rowWords_); }
    // A new row at the bottom, all light.
    Word* AddRow() {
        words_.resize(words_.size() + rowWords_);
        return Row(height_++);
    }

    bool IsDark(int x, int y) const { return (Row(y)[x / kWordBits] >> (kWordBits - 1 - x % kWordBits)) & 1; }
    void SetDark(int x, int y) { SetDark(Row(y), x); }
    static void SetDark(Word* row, int x) { row[x / kWordBits] |= Word{1} << (kWordBits - 1 - x % kWordBits); }

    // The `count` pixels (1 to 32) of row y from x on, the first in bit
    // count - 1: 1 where dark.
    std::uint32_t Pixels(int x, int y, int count) const {
        const Word* row = Row(y) + x / kWordBits;
        const int offset = x % kWordBits;
        Word bits = row[0] << offset;
        // Only where the pixels run into the next word: offset is then above 0.
        if (offset + count > kWordBits) bits |= row[1] >> (kWordBits - offset);
        return static_cast<std::uint32_t>(bits >> (kWordBits - count));
    }
    // Darkens the pixels of row y from x on whose bits are 1 in the low
    // `count` (1 to 32) of `bits`, the first in bit count - 1.
    void Darken(int x, int y, int count, std::uint32_t bits) {
        Word* row = Row(y) + x / kWordBits;
        const int offset = x % kWordBits;
        const Word placed = Word{bits} << (kWordBits - count);
        row[0] |= placed >> offset;
        if (offset + count > kWordBits) row[1] |= placed << (kWordBits - offset);
    }

    bool operator==(const Picture& other) const {
        return width_ == other.width_ && height_ == other.height_ && words_ == other.words_;
    }
    bool operator!=(const Picture& other) const { return !(*this == other); }

private:
    int width_ = 0;
    int height_ = 0;
    std::size_t rowWords_ = 0;
    std::vector<Word> words_;
};

// Larger pictures are refused before anything is allocated for them. As many
// pixels as the deepest memory of 32-bit words holds (512 x 1,048,576, 16384 x
// 32768), so that every sheet the converter draws is read back.
constexpr long long kMaxPixels = 1LL << 29;

inline std::string TooManyPixels(long long width, long long height) {
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than the " +
           std::to_string(kMaxPixels) + " pixels that are read";
}

// Dark means below half brightness, brightness being the luma of the 8-bit
// sRGB values (0.299 R + 0.587 G + 0.114 B). A pixel that is not opaque is
// seen over white paper, so a transparent one is never dark.
constexpr bool IsDark(unsigned red, unsigned green, unsigned blue, unsigned alpha = 255) {
    const long long luma = 299LL * red + 587LL * green + 114LL * blue;  // 1000 x brightness
    const long long overWhite = luma * alpha + 255000LL * (255 - alpha);  // 255 x that over white
    return 2 * overWhite < 255000LL * 255;
}

}  // namespace image
