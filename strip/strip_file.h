#pragma once
// Reading a BMP strip: the 1024 bytes from offset 62, no header field examined.

#include <cstdio>
#include <string>
#include <string_view>

#include "strip/strip_words.h"

namespace strip {

constexpr long kPixelDataOffset = 62;
// A file that holds the whole pixel data.
constexpr long kStripFileBytes = kPixelDataOffset + static_cast<long>(kPixelDataBytes);

// Reads up to 1024 bytes from offset 62 of an open stream into `words`. Bytes
// past the end of the file leave their words, or the high half of the last
// word, as they were. Returns the number of bytes read.
std::size_t ReadStripWords(std::FILE* file, Words& words);

// The same reading of a whole file held in memory.
std::size_t ReadStripWords(std::string_view file, Words& words);

// Opens `path` for binary reading, reads as above and closes it. False only
// when the file cannot be opened; then `words` is unchanged.
bool LoadStripFile(const std::string& path, Words& words);

}  // namespace strip
