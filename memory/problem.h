#pragma once
// What a memory-image reader finds wrong in a file, each told as FILE:LINE: what.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace memory {

struct Problem {
    int line;  // counted from 1; 0 for the file as a whole
    std::string what;  // one line, e.g. "address 512 is outside 0-511"
    // A form the standard and the simulators read, but a trap for some tool:
    // the file converts, saying so, and --check lists it.
    bool warning = false;
    // For a word width the file declares against the one it is read for
    // (MIF's WIDTH): that width, and the depth declared with it, 0 where there
    // is none, so that a caller who knows its options can say which would
    // read the file.
    unsigned declaredBits = 0;
    std::uint64_t declaredDepth = 0;
    // The file's addresses look like those of bytes where they are read as
    // words', so that a caller can say how to read them so.
    bool byteAddresses = false;
};

using Problems = std::vector<Problem>;

// Past this many problems a reader leaves the rest of the file unread: a list
// that long helps nobody, and it bounds the work a hostile file can cause.
constexpr std::size_t kMaxProblems = 50;

// True when nothing stands in the way of the words: no problem, or warnings only.
inline bool OnlyWarnings(const Problems& problems) {
    return std::all_of(problems.begin(), problems.end(), [](const Problem& p) { return p.warning; });
}

}  // namespace memory
