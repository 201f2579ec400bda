#pragma once
// Files for Verilog's $readmemh: a "//" comment line naming the source, then
// the 512 words as four hex digits, one a line, each line ending in a newline.

#include <string>
#include <string_view>

#include "memory/problem.h"
#include "strip/strip_words.h"

namespace memory {

std::string FormatReadmemh(const std::string& sourceName, const strip::Words& words);

// Reads `text` into `words`: "//" and "/* */" comments, "@address" marks. No
// problems means every address 0-511 given once with a value of 16 bits, in
// the plain form every tool reads.
Problems ReadReadmemh(std::string_view text, strip::Words& words);

}  // namespace memory
