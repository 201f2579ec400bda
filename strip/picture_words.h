#pragma once
// The strip picture that the window program's memory image draws: word x is
// pixel column x, bit r its pixel in row r counted from the top, 1 where that
// pixel is dark.

#include "image/picture.h"
#include "strip/strip_words.h"

namespace strip {

image::Picture PictureOf(const Words& columnWords);

}  // namespace strip
