#pragma once
// Pictures written as one-bit greyscale PNGs, dark pixels black, by the
// system's PNG library: libpng, or on Windows the Windows Imaging Component.

#include <string>

#include "image/picture.h"

namespace image {

// On failure says why in `whyNot`.
bool FormatOneBitPng(const Picture& picture, std::string& png, std::string& whyNot);

}  // namespace image
