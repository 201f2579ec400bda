#pragma once
// MIF files read with their whole grammar, as the FPGA tools read them.

#include <string_view>

#include "memory/problem.h"
#include "strip/strip_words.h"

namespace memory {

// Reads `text` into `words`. No problems means a 16-bit, 512-word image with
// every address given exactly once; otherwise every problem found, and
// `words` holds what could be read.
Problems ReadMif(std::string_view text, strip::Words& words);

}  // namespace memory
