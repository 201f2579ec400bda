#pragma once
// The converter's two readings of a strip file: by what its header says, or
// as the window program reads it (the 1024 bytes at offset 62).

#include <string>
#include <vector>

#include "cli/input_file.h"
#include "strip/strip_words.h"

namespace cli {

struct ReadingOptions {
    bool raw = false;  // the window program's reading
    // Refuse what the window program would read to other words (by header), or
    // any header that differs from the canonical strip's (raw).
    bool strict = false;
};

// What a reading says of a file: one line each; warnings start "warning: ".
struct Reading {
    bool read = false;
    std::vector<std::string> messages;
};

// Reads `input` into the memory image `columnWords`.
Reading ReadStrip(const InputFile& input, const ReadingOptions& options, strip::Words& columnWords);

}  // namespace cli
