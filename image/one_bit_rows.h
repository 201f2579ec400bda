#pragma once
// A picture packed one bit a pixel, as BMP and PNG files store it: the
// leftmost pixel in the high bit, 1 for a light pixel.

#include <string>

#include "image/picture.h"

namespace image {

// The rows from the top, each `stride` bytes: at least (width + 7) / 8, the
// rest zero padding.
inline std::string OneBitRows(const Picture& picture, std::size_t stride) {
    std::string rows(stride * static_cast<std::size_t>(picture.height), '\0');
    for (int y = 0; y < picture.height; ++y) {
        char* row = &rows[static_cast<std::size_t>(y) * stride];
        for (int x = 0; x < picture.width; ++x) {
            if (!picture.IsDark(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return rows;
}

}  // namespace image
