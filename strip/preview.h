#pragma once
// The walk that paints a strip: 8192 pixels, row by row from the top, each row
// left to right, value 1 white and value 0 black.

#include "strip/strip_words.h"

namespace strip {

constexpr unsigned long kWhite = 0xFFFFFF;
constexpr unsigned long kBlack = 0x000000;

// Calls setPixel(x, y, colour) once for every pixel of the strip, in drawing order.
template <class SetPixel>
void WalkPreview(const Words& stripWords, SetPixel&& setPixel) {
    for (int y = 0; y < kHeight; ++y) {
        for (int j = 0; j < kWordsPerRow; ++j) {
            Word w = SwapBytes(stripWords[RowWordIndex(y, j)]);
            for (int k = 0; k < 16; ++k) {
                setPixel(16 * j + k, y, (w & 0x8000) ? kWhite : kBlack);
                w = static_cast<Word>(w << 1);
            }
        }
    }
}

}  // namespace strip
