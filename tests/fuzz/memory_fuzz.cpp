// Any text read as a MIF, COE or $readmemh file, in memory: every problem is
// one line and names a line of the file, and a file read without problems
// holds words that its format writes and reads back unchanged.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "memory/coe.h"
#include "memory/mif_reader.h"
#include "memory/mif_writer.h"
#include "memory/readmemh.h"

#define ORACLE __attribute__((no_sanitize("coverage")))

namespace {

ORACLE void Require(bool holds) {
    if (!holds) std::abort();
}

using Reader = memory::Problems (*)(std::string_view, strip::Words&);
using Writer = std::string (*)(const std::string&, const strip::Words&);

struct Format {
    Reader read;
    Writer write;
};

const Format kFormats[] = {
    {memory::ReadMif, memory::FormatMif},
    {memory::ReadCoe, memory::FormatCoe},
    {memory::ReadReadmemh, memory::FormatReadmemh},
};

ORACLE long long Lines(std::string_view text) {
    long long lines = 1;
    for (const char c : text) lines += c == '\n';
    return lines;
}

ORACLE void CheckProblems(const memory::Problems& problems, std::string_view text) {
    for (const memory::Problem& problem : problems) {
        Require(problem.line >= 0 && problem.line <= Lines(text));
        Require(!problem.what.empty() && problem.what.find('\n') == std::string::npos);
    }
}

ORACLE void CheckRoundTrip(const Format& format, const strip::Words& words) {
    strip::Words again = {};
    Require(format.read(format.write("fuzz", words), again).empty());
    Require(std::memcmp(words, again, sizeof(strip::Words)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the format, the rest is the file.
    if (size == 0) return 0;
    const Format& format = kFormats[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    strip::Words words = {};
    const memory::Problems problems = format.read(text, words);
    CheckProblems(problems, text);
    if (problems.empty()) CheckRoundTrip(format, words);
    return 0;
}
