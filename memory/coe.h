#pragma once
// COE coefficient files: "memory_initialization_radix=16;", then the vector of
// 512 words after "memory_initialization_vector=", one a line, comma after
// each but the last, which ends in ";". A ";" comment line names the source.

#include <string>
#include <string_view>

#include "memory/problem.h"
#include "strip/strip_words.h"

namespace memory {

std::string FormatCoe(const std::string& sourceName, const strip::Words& words);

// Reads `text` into `words`: radix 2, 10 or 16, ";" comments. No problems
// means exactly 512 words of 16 bits and nothing after the vector.
Problems ReadCoe(std::string_view text, strip::Words& words);

}  // namespace memory
