#pragma once
// A decoded picture reduced to what a memory image needs: which pixels are dark.

#include <cstdint>
#include <string>
#include <vector>

namespace image {

struct Picture {
    int width = 0;
    int height = 0;
    // Row by row from the top, each row left to right: 1 where the pixel is dark.
    std::vector<std::uint8_t> dark;

    bool IsDark(int x, int y) const { return dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                                  static_cast<std::size_t>(x)] != 0; }
};

// Larger pictures are refused before anything is allocated for them.
constexpr long long kMaxPixels = 1LL << 22;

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
