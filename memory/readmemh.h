#pragma once
// Files for Verilog's $readmemh: a "//" comment line naming the source, then
// the words in hex, a digit for every four bits, one a line, each line ending
// in a newline.

#include <string>
#include <string_view>

#include "memory/annotation.h"
#include "memory/image.h"
#include "memory/problem.h"
#include "strip/strip_words.h"

namespace memory {

std::string FormatReadmemh(const std::string& sourceName, const Image& image, const Annotation& annotation = {});

// Reads `text` into `words`: "//" and "/* */" comments, "@address" marks. No
// problems means every address 0-511 given once with a value of 16 bits, in
// the plain form every tool reads.
Problems ReadReadmemh(std::string_view text, strip::Words& words);

}  // namespace memory
