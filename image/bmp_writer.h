#pragma once
// Pictures written as one-bit BMPs in the layout every reader knows: a 40-byte
// information header, black then white in the colour table, rows bottom-up
// from byte 62. For 512 x 16 this is the strip file the window program loads.

#include <string>

#include "image/picture.h"

namespace image {

std::string FormatOneBitBmp(const Picture& picture);

}  // namespace image
