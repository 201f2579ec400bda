#pragma once
// The memory image as a MIF file: 521 lines, CR LF after each, 7258 bytes plus
// the length of the source name.

#include <string>

#include "strip/strip_words.h"

namespace memory {

// The size of the file with an empty source name; each byte of the name adds one.
constexpr std::size_t kBytesWithoutSourceName = 7258;

// The whole file's text. CR and LF bytes of the source name become "?" so that
// the comment stays one line; every other byte is kept as it stands.
std::string FormatMif(const std::string& sourceName, const strip::Words& words);

// Creates or replaces `path` with the file's text, all or nothing. False when
// it could not be written whole; an existing file is then unchanged, and
// `whyNot`, if given, says why.
bool WriteMifFile(const std::string& path, const std::string& sourceName, const strip::Words& words,
                  std::string* whyNot = nullptr);

}  // namespace memory
