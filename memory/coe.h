#pragma once
// COE coefficient files: "memory_initialization_radix=16;", then the vector of
// words after "memory_initialization_vector=", one a line, comma after each but
// the last, which ends in ";". A ";" comment line names the source.

#include <string>
#include <string_view>

#include "memory/annotation.h"
#include "memory/image.h"
#include "memory/problem.h"
#include "strip/strip_words.h"

namespace memory {

// With an annotation, the drawing is a block of comment lines before the
// radix: inside the vector a ';' would end it.
std::string FormatCoe(const std::string& sourceName, const Image& image, const Annotation& annotation = {});

// Reads `text` into `words`: radix 2, 10 or 16, ";" comments. No problems
// means exactly 512 words of 16 bits and nothing after the vector.
Problems ReadCoe(std::string_view text, strip::Words& words);

}  // namespace memory
