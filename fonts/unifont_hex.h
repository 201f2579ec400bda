#pragma once
// GNU Unifont's .hex files: a glyph a line, its code point in hex, a colon
// and its 16 rows in hex, each row in whole bytes, the leftmost pixel in the
// top bit of the first: 32 digits for a glyph 8 pixels wide, 64 for one 16
// wide ("0041:0000000018242442427E424242420000"). The codes are Unicode's;
// the baseline is Unifont's, 2 rows above a glyph's bottom. A line may end in
// CR LF; empty lines are passed over, and a UTF-8 byte-order mark before the
// first. Anything else on a line refuses the
// file, naming the first such line; so does a code point given twice, naming
// both its lines.

#include <string_view>

#include "fonts/font.h"

namespace fonts {

// The file's first line that is not empty is a glyph's.
bool LooksLikeUnifontHex(std::string_view file);

bool ReadUnifontHex(std::string_view file, const FontRequest& request, Font& font, Refusal& refusal);

}  // namespace fonts
