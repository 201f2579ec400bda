// The character sets both ways, and what sets each apart.

#include "fonts/charsets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every code with a character is that character's code, and every character
// with a code is that code's character.
TEST(Charsets, EachMapsBothWaysAlike) {
    for (const fonts::Charset& charset : fonts::Charsets()) {
        SCOPED_TRACE(std::string(charset.name));
        std::vector<bool> seen(0x110000);
        for (fonts::Code code = 0; code <= 0x110000; ++code) {
            const std::optional<char32_t> character = charset.character(code);
            if (!character) continue;
            ASSERT_LT(*character, seen.size());
            EXPECT_FALSE(seen[*character]) << code;
            seen[*character] = true;
            EXPECT_EQ(charset.code(*character), code);
        }
        for (char32_t c = 0; c <= 0x110000; ++c) {
            const std::optional<fonts::Code> code = charset.code(c);
            if (code) {
                EXPECT_EQ(charset.character(*code), c);
            }
        }
        EXPECT_EQ(fonts::CharsetNamed(std::string(charset.name)), &charset);
    }
}

TEST(Charsets, TheirCodesAreTheirs) {
    const struct {
        const char* charset;
        fonts::Code code;
        std::optional<char32_t> character;
    } cases[] = {
        {"unicode", 0x3042, U'\u3042'},
        {"unicode", 0xD800, std::nullopt},
        {"unicode", 0x10FFFF, U'\U0010FFFF'},
        {"unicode", 0x110000, std::nullopt},
        {"latin1", 0xE9, U'\u00E9'},
        {"latin1", 0x100, std::nullopt},
        // The VGA's graphic characters below 0x20 and at 0x7F; 0x00 blank.
        {"cp437", 0x00, std::nullopt},
        {"cp437", 0x01, U'\u263A'},
        {"cp437", 0x1F, U'\u25BC'},
        {"cp437", 0x41, U'A'},
        {"cp437", 0x7F, U'\u2302'},
        {"cp437", 0x80, U'\u00C7'},
        {"cp437", 0xB0, U'\u2591'},
        {"cp437", 0xE1, U'\u00DF'},
        {"cp437", 0xFF, U'\u00A0'},
        {"cp437", 0x100, std::nullopt},
        // ASCII but the yen sign and the overline, and the half-width katakana.
        {"jisx0201", 0x41, U'A'},
        {"jisx0201", 0x5C, U'\u00A5'},
        {"jisx0201", 0x7E, U'\u203E'},
        {"jisx0201", 0xA0, std::nullopt},
        {"jisx0201", 0xA1, U'\uFF61'},
        {"jisx0201", 0xB1, U'\uFF71'},
        {"jisx0201", 0xDF, U'\uFF9F'},
        {"jisx0201", 0xE0, std::nullopt},
        {"jisx0201", 0x80, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.charset) + " " + std::to_string(c.code));
        const fonts::Charset* charset = fonts::CharsetNamed(c.charset);
        ASSERT_NE(charset, nullptr);
        EXPECT_EQ(charset->character(c.code), c.character);
    }
    // The backslash and the tilde are no JIS X 0201 characters, nor a
    // control character cp437's.
    EXPECT_EQ(fonts::CharsetNamed("jisx0201")->code(U'\\'), std::nullopt);
    EXPECT_EQ(fonts::CharsetNamed("jisx0201")->code(U'~'), std::nullopt);
    EXPECT_EQ(fonts::CharsetNamed("cp437")->code(U'\u0001'), std::nullopt);
}

TEST(Charsets, AreFoundByNameAndByAFontsEncodingInAnyCase) {
    EXPECT_EQ(fonts::CharsetNamed("CP437"), fonts::CharsetNamed("cp437"));
    EXPECT_EQ(fonts::CharsetNamed("ascii"), nullptr);
    EXPECT_EQ(fonts::CharsetOfEncoding("iso10646-1"), fonts::CharsetNamed("unicode"));
    EXPECT_EQ(fonts::CharsetOfEncoding(fonts::kUnicode), fonts::CharsetNamed("unicode"));
    EXPECT_EQ(fonts::CharsetOfEncoding("ISO8859-1"), fonts::CharsetNamed("latin1"));
    EXPECT_EQ(fonts::CharsetOfEncoding("IBM-CP437"), fonts::CharsetNamed("cp437"));
    EXPECT_EQ(fonts::CharsetOfEncoding("JISX0201.1976-0"), fonts::CharsetNamed("jisx0201"));
    EXPECT_EQ(fonts::CharsetOfEncoding(fonts::kGlyphOrder), nullptr);
    EXPECT_EQ(fonts::CharsetOfEncoding("KOI8-R"), nullptr);
    EXPECT_EQ(fonts::CharsetNames(), "unicode, latin1, cp437 or jisx0201");
}

}  // namespace
