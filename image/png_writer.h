#pragma once
// Pictures written as one-bit greyscale PNGs, dark pixels black, by libpng.

#include <string>

#include "image/picture.h"

namespace image {

// On failure says why in `whyNot`.
bool FormatOneBitPng(const Picture& picture, std::string& png, std::string& whyNot);

}  // namespace image
