#pragma once
// What a memory-image reader finds wrong in a file, each told as FILE:LINE: what.

#include <string>
#include <vector>

namespace memory {

struct Problem {
    int line;  // counted from 1; 0 for the file as a whole
    std::string what;  // one line, e.g. "address 512 is outside 0-511"
};

using Problems = std::vector<Problem>;

}  // namespace memory
