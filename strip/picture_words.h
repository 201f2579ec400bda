#pragma once
// A strip picture and its memory image: word x is pixel column x, bit r its
// pixel in row r counted from the top, 1 where that pixel is dark.

#include "image/picture.h"
#include "strip/strip_words.h"

namespace strip {

// `picture` must be kWidth x kHeight.
void BuildColumnWords(const image::Picture& picture, Words& columnWords);

// The strip picture that a memory image draws.
image::Picture PictureOf(const Words& columnWords);

}  // namespace strip
