#pragma once
// What a strip file's headers say against the 512x16 one-bit bottom-up BMP
// whose pixel data lie at byte 62, the only layout the conversion reads right.

#include <string>
#include <vector>

#include "image/bmp_header.h"

namespace cli {

// One line per field that differs, e.g. "width is 256, not 512". `header` is
// read from the file's first bytes, of `fileSize` in all.
std::vector<std::string> CheckStripHeader(const image::BmpHeader& header, long long fileSize);

}  // namespace cli
