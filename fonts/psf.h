#pragma once
// PC Screen Fonts, the Linux console's, as kbd defines them. PSF1: the bytes
// 36 04, a mode byte (0x01: 512 glyphs, not 256; 0x02 and 0x04: a Unicode
// table follows) and the glyphs' height; its glyphs are 8 pixels wide. PSF2:
// the bytes 72 B5 4A 86 and seven little-endian 32-bit fields: version (0),
// header size (where the glyphs start), flags (0x01: a Unicode table
// follows), glyph count, bytes per glyph, height and width. Each glyph is its
// rows from the top, each row in whole bytes, the leftmost pixel in the top
// bit. The Unicode table gives each glyph, in order, its characters, then any
// sequences of characters that it shows, each begun by a start mark, then an
// end mark: in PSF1 each a little-endian 16-bit value, 0xFFFE starting a
// sequence and 0xFFFF ending the glyph's entry; in PSF2 in UTF-8, with the
// bytes 0xFE and 0xFF.
//
// The font's codes are its glyphs' order; its table, where it has one, tells
// their characters (a sequence names no single character, so it is read but
// left out). A file is read whole or refused: cut short, a header that
// contradicts itself, a table that is no table, or bytes past its end.

#include <string_view>

#include "fonts/font.h"

namespace fonts {

// Its first bytes are PSF1's or PSF2's.
bool LooksLikePsf(std::string_view file);

bool ReadPsf(std::string_view file, const FontRequest& request, Font& font, Refusal& refusal);

}  // namespace fonts
