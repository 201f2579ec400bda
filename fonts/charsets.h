#pragma once
// The character sets whose codes a ROM may be asked in (--charset), and in
// which a font may give its codes: each both ways through Unicode, with the
// names a font gives its encoding in them (as X names a font's registry and
// encoding, "ISO8859-1").
//
//   unicode   code n is U+n, for every n up to U+10FFFF but the surrogates
//   latin1    ISO 8859-1: code n is U+n, n from 0 to 0xFF
//   cp437     the IBM PC's code page 437 as VGA text mode shows it: 0x20-0x7E
//             ASCII, 0x80-0xFF the code page's letters, signs and box
//             drawing, and 0x01-0x1F and 0x7F the graphic characters a VGA
//             draws there (U+263A for 0x01 ... U+2302 for 0x7F), as console
//             fonts list them, not the control characters the code page's
//             text mapping puts there; 0x00, blank on a VGA, has none
//   jisx0201  JIS X 0201: ASCII but U+00A5 at 0x5C and U+203E at 0x7E, and the
//             half-width katakana U+FF61-U+FF9F at 0xA1-0xDF; no other code
//             has a character

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/font.h"

namespace fonts {

struct Charset {
    std::string_view name;  // as --charset names it, in lower case
    // As fonts name their codes in it, in any case: a PSF's or .hex file's
    // reader, or a BDF's CHARSET_REGISTRY-CHARSET_ENCODING.
    std::vector<std::string_view> encodings;
    std::optional<char32_t> (*character)(Code code);  // nothing where the code has none
    std::optional<Code> (*code)(char32_t character);  // nothing where no code has it
};

// In the order --help lists them.
const std::vector<Charset>& Charsets();

// By the name --charset takes, in any case; null when none has it.
const Charset* CharsetNamed(std::string_view name);

// The character set a font's encoding names, in any case; null when we know
// none by that name.
const Charset* CharsetOfEncoding(std::string_view encoding);

// "unicode, latin1, cp437 or jisx0201".
std::string CharsetNames();

}  // namespace fonts
