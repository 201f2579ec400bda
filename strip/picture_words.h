#pragma once
// The memory image of a decoded strip picture: word x is pixel column x, bit
// r its pixel in row r counted from the top, 1 where that pixel is dark.

#include "image/picture.h"
#include "strip/strip_words.h"

namespace strip {

// `picture` must be kWidth x kHeight.
void BuildColumnWords(const image::Picture& picture, Words& columnWords);

}  // namespace strip
