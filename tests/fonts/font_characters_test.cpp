// A font's codes as characters and back: through its own table, or the
// character set its encoding names.

#include "fonts/font_characters.h"

#include <gtest/gtest.h>

namespace {

TEST(FontCharacters, AFontsTableTellsThemFirstListedFirst) {
    fonts::Font font;
    font.encoding = fonts::kGlyphOrder;
    // Glyph 1 shows 'A' and the Cyrillic A; glyph 3 'A' too; glyph 2 'B'.
    font.characters = {{1, U'A'}, {1, U'\u0410'}, {2, U'B'}, {3, U'A'}};
    const fonts::FontCharacters characters(font);
    EXPECT_TRUE(characters.Known());
    EXPECT_EQ(characters.CodeOf(U'A'), 1u);
    EXPECT_EQ(characters.CodeOf(U'\u0410'), 1u);
    EXPECT_EQ(characters.CodeOf(U'B'), 2u);
    EXPECT_EQ(characters.CodeOf(U'C'), std::nullopt);
    EXPECT_EQ(characters.CharacterOf(1), U'A');
    EXPECT_EQ(characters.CharacterOf(3), U'A');
    EXPECT_EQ(characters.CharacterOf(0), std::nullopt);
    EXPECT_EQ(characters.CharacterOf(4), std::nullopt);
}

TEST(FontCharacters, AnEncodingWeHoldATableOfTellsThem) {
    fonts::Font font;
    font.encoding = "JISX0201.1976-0";
    const fonts::FontCharacters characters(font);
    EXPECT_TRUE(characters.Known());
    EXPECT_EQ(characters.CodeOf(U'\uFF71'), 0xB1u);
    EXPECT_EQ(characters.CharacterOf(0x5C), U'\u00A5');
}

TEST(FontCharacters, OtherwiseTheCodesTellNone) {
    for (const char* encoding : {fonts::kGlyphOrder, "KOI8-R"}) {
        fonts::Font font;
        font.encoding = encoding;
        const fonts::FontCharacters characters(font);
        EXPECT_FALSE(characters.Known()) << encoding;
        EXPECT_EQ(characters.CodeOf(U'A'), std::nullopt);
        EXPECT_EQ(characters.CharacterOf(0x41), std::nullopt);
    }
}

}  // namespace
