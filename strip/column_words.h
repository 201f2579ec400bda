#pragma once
// The memory image: word x is pixel column x, bit r its pixel in image row r
// counted from the top, 1 where the pixel's value is 0.

#include "strip/strip_words.h"

namespace strip {

void BuildColumnWords(const Words& stripWords, Words& columnWords);

}  // namespace strip
