#pragma once
// Names as messages show them: one line each, whatever bytes a name holds.

#include <string>

namespace cli {

// Control bytes become \n, \r, \t or \xHH, so that a name can never start a
// line of its own; every other byte is kept.
std::string Printable(const std::string& name);

}  // namespace cli
