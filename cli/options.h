#pragma once
// The converter's command line, in the GNU forms: -oFILE, --output=FILE,
// abbreviated long options, options among the files, "--" to end them.

#include <optional>
#include <string>
#include <vector>

#include "cli/formats.h"
#include "cli/memory_files.h"
#include "cli/picture_reading.h"

namespace cli {

struct Options {
    ReadingOptions reading;
    RomOptions rom;
    const char* output = nullptr;  // several inputs then make one memory image
    std::optional<Format> format;  // -f; else by the output's name
    bool check = false;  // --check: the inputs are memory files to check
    std::vector<std::string> inputs;
};

enum class Request { kConvert, kHelp, kVersion, kBadUsage };

// Parses argv (reordering it, as getopt_long does). For kBadUsage says what is
// wrong in `whyNot`.
Request ParseOptions(int argc, char** argv, Options& options, std::string& whyNot);

}  // namespace cli
