#pragma once
// The window program's MIF file: its 512 column words as 16-bit words. With a
// source name of n bytes it is 521 lines and 7258 + n bytes.

#include <string>

#include "strip/strip_words.h"

namespace strip {

std::string FormatMif(const std::string& sourceName, const Words& words);

// Creates or replaces `path` with the window program's file, all or nothing.
// False when it could not be written whole; an existing file is then
// unchanged, and `whyNot`, if given, says why.
bool WriteMifFile(const std::string& path, const std::string& sourceName, const Words& words,
                  std::string* whyNot = nullptr);

}  // namespace strip
