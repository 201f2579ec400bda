#pragma once
// What the memory-reader tests share: texts built of repeated lines, and
// problems listed so that a failure shows them.

#include <string>

#include "memory/problem.h"

namespace fixture {

inline std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

inline std::string Describe(const memory::Problems& problems) {
    std::string text;
    for (const auto& p : problems) text += "\n  " + std::to_string(p.line) + ": " + p.what;
    return text;
}

}  // namespace fixture
