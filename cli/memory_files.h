#pragma once
// The converter's memory-image files: read by their format, written in any.

#include <string>
#include <string_view>

#include "cli/formats.h"
#include "memory/problem.h"
#include "strip/strip_words.h"

namespace cli {

// Reads a MIF, COE or $readmemh file; no problems means `words` holds it.
memory::Problems ReadMemoryFile(Format format, std::string_view text, strip::Words& words);

// The bytes of an output file of `format` holding `words`; memory formats
// name `sourceName` in their comment line. False, saying why, when the
// format cannot be written here.
bool FormatOutput(Format format, const std::string& sourceName, const strip::Words& words, std::string& bytes,
                  std::string& whyNot);

}  // namespace cli
