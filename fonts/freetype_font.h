#pragma once
// The fonts that FreeType reads for us: X11's bitmap fonts, BDF and PCF, and
// TrueType and OpenType fonts, outline or bitmap-only (OTB, whose glyphs are
// strikes of given sizes).
//
// A font is drawn at one size: its only strike, or the one --size names; an
// outline font at --size pixels an em, hinted by its own instructions (or
// FreeType's auto-hinter) in monochrome, by its embedded strike where it has
// one of that size. Its cell is the size's widest advance by its ascent plus
// descent, the baseline at its ascent. A BDF's or PCF's codes are its
// ENCODING values, in its CHARSET_REGISTRY-CHARSET_ENCODING, with the glyph
// DEFAULT_CHAR names for those it lacks; a TrueType or OpenType font's are its
// Unicode character map's code points.

#include <string_view>

#include "fonts/font.h"

namespace fonts {

// Its first bytes are an sfnt's version, TrueType's, OpenType's with CFF
// outlines ("OTTO") or a collection's ("ttcf"), whose first font is read.
bool LooksLikeSfnt(std::string_view file);

// A BDF or PCF font, by its ENCODING values.
bool ReadX11Font(std::string_view file, const FontRequest& request, Font& font, Refusal& refusal);

// A TrueType or OpenType font, by its Unicode code points.
bool ReadSfnt(std::string_view file, const FontRequest& request, Font& font, Refusal& refusal);

}  // namespace fonts
