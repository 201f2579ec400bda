#pragma once
// TrueType and OpenType fonts, outline or bitmap-only (OTB): an sfnt, whose
// table directory gives each table's tag, offset and length (big-endian: a
// 4-byte version, a 16-bit table count and three 16-bit search fields, then
// 16 bytes a table), or a collection of them ("ttcf", a version, a count and
// each font's offset), of which the face asked is read. FreeType reads the font,
// leaving out any table that runs past the file; a file cut short is refused
// here first, since a font missing its hinting or its metrics is drawn other
// than it would be whole.

#include <string_view>

#include "fonts/font.h"

namespace fonts {

// Its first bytes are an sfnt's version, TrueType's, OpenType's with CFF
// outlines ("OTTO") or a collection's ("ttcf").
bool LooksLikeSfnt(std::string_view file);

bool ReadSfnt(std::string_view file, const FontRequest& request, Font& font, Refusal& refusal);

}  // namespace fonts
