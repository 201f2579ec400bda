#pragma once
// X11's Portable Compiled Format, as Debian installs its bitmap fonts: "\1fcp",
// a table count and a table of contents, each entry a table's type, format,
// size and offset, all 32-bit little-endian; each table begins with its
// format again, whose bit 0x04 makes the rest big-endian. FreeType reads the
// font, and X's default character, the glyph a code the font lacks shows,
// is read here from the encodings table (type 0x20): its first and last
// column and row, then the default character, each 16 bits. As X takes it,
// a default character outside those columns and rows is none.

#include <string_view>

#include "fonts/font.h"

namespace fonts {

// Its first bytes are a PCF file's, 01 "fcp".
bool LooksLikePcf(std::string_view file);

bool ReadPcf(std::string_view file, const FontRequest& request, Font& font, Refusal& refusal);

}  // namespace fonts
