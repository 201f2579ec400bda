#pragma once
// What a strip file's headers say against the 512x16 one-bit bottom-up BMP
// whose pixel data lie at byte 62, the only layout the conversion reads right.

#include <cstddef>
#include <string>
#include <vector>

#include "strip/strip_file.h"

namespace cli {

// The headers and the colour table, everything before the pixel data.
constexpr std::size_t kHeaderBytes = strip::kPixelDataOffset;

// One line per field that differs, e.g. "width is 256, not 512". `header`
// holds the first min(fileSize, 62) bytes of the file.
std::vector<std::string> StripHeaderProblems(const unsigned char* header, long long fileSize);

}  // namespace cli
