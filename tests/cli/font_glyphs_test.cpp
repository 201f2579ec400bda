// A font's glyphs placed in the ROM's cell by the baseline and each glyph's
// own bearings: padded, cut with a warning, or in its stead the font's
// default glyph or an empty one; each labelled with its code and character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/format_table.h"

namespace {

// An 8 x 8 cell, its baseline 6 rows down, its origin 1 column in; in it
//   0x41 'A': 3 x 2, its top row 2 above the baseline, at the origin;
//   0x42 'B': 2 x 1 a column left of the origin and 7 rows above the
//        baseline, one row above the cell;
//   0x43 'C': 10 x 1, its last pixel past the cell's right edge;
//   0x3F '?': 1 x 1 on the baseline's row above.
// Rows pad their last byte with 1 bits, which are no pixels.
bool ReadFixture(std::string_view, const fonts::FontRequest&, fonts::Font& font, fonts::Refusal&) {
    font = {};
    font.cell = {8, 8, 6, 1};
    font.encoding = fonts::kGlyphOrder;
    font.pixels = {0x80,        // '?'
                   0xBF, 0xFF,  // 'A', 101 and 111
                   0xDF,        // 'B', 11
                   0xC0, 0x7F};  // 'C', 1100000001
    font.glyphs = {{0x3F, 1, 1, 0, 1, 0}, {0x41, 3, 2, 0, 2, 1}, {0x42, 2, 1, -1, 7, 3}, {0x43, 10, 1, 0, 1, 4}};
    font.characters = {{0x3F, U'?'}, {0x41, U'A'}, {0x42, U'B'}, {0x43, U'C'}};
    return true;
}

bool ReadFixtureWithDefault(std::string_view file, const fonts::FontRequest& request, fonts::Font& font,
                            fonts::Refusal& refusal) {
    ReadFixture(file, request, font, refusal);
    font.defaultCode = 0x3F;
    return true;
}

cli::Format FixtureFormat(fonts::FontReader read) {
    cli::Format format = *cli::FormatNamed("psf");
    format.font.read = read;
    return format;
}

cli::InputFile AnyInput() {
    cli::InputFile input;
    input.bytes = "font";
    input.size = 4;
    input.complete = true;
    return input;
}

struct Read {
    bool read;
    glyphs::Geometry geometry;
    memory::Image glyphs;
    memory::Problems problems;
};

Read ReadGlyphs(fonts::FontReader reader, std::vector<cli::CodeRange> chars, glyphs::Geometry geometry,
                bool ownCell, const fonts::Charset* charset = nullptr) {
    const cli::Format format = FixtureFormat(reader);
    cli::SourceOptions options;
    options.font = {std::move(chars), charset, ownCell, true};
    Read result{false, geometry, {}, {}};
    result.glyphs.bits = geometry.WordBits();
    result.read = format.source(format, AnyInput(), options, result.geometry, result.glyphs, result.problems);
    return result;
}

std::vector<std::string> Whats(const memory::Problems& problems) {
    std::vector<std::string> whats;
    for (const memory::Problem& p : problems) whats.push_back((p.warning ? "warning: " : "") + p.what);
    return whats;
}

const glyphs::Geometry kRows{8, 8, glyphs::Layout::kRows, false};

TEST(FontGlyphs, EachStandsInTheCellByTheBaselineAndItsBearings) {
    const Read own = ReadGlyphs(ReadFixture, {{0x41, 0x41}, {0x3F, 0x3F}}, {}, true);
    ASSERT_TRUE(own.read);
    EXPECT_TRUE(own.problems.empty());
    // The font's own cell, in the rows the options give.
    EXPECT_EQ(own.geometry.width, 8);
    EXPECT_EQ(own.geometry.height, 8);
    // Words of the geometry's layout, columns by default: a word a column of 8.
    EXPECT_EQ(own.glyphs.bits, 8u);
    EXPECT_EQ(own.glyphs.words.size(), 2u * 8);
    const Read rows = ReadGlyphs(ReadFixture, {{0x41, 0x41}, {0x3F, 0x3F}}, kRows, true);
    EXPECT_EQ(rows.glyphs.words, (std::vector<memory::Word>{0, 0, 0, 0, 0x50, 0x70, 0, 0,  //
                                                            0, 0, 0, 0, 0, 0x40, 0, 0}));
    EXPECT_EQ(rows.glyphs.glyphLabels, (std::vector<std::string>{"0x41 A", "0x3F ?"}));
}

TEST(FontGlyphs, ALargerCellPadsAtTheRightAndBottom) {
    const Read wide = ReadGlyphs(ReadFixture, {{0x41, 0x41}}, {12, 10, glyphs::Layout::kRows, false}, false);
    ASSERT_TRUE(wide.read);
    EXPECT_TRUE(wide.problems.empty());
    EXPECT_EQ(wide.glyphs.words, (std::vector<memory::Word>{0, 0, 0, 0, 0x500, 0x700, 0, 0, 0, 0}));
}

TEST(FontGlyphs, WhatFallsOutsideTheCellIsCutWithOneWarning) {
    const Read cut = ReadGlyphs(ReadFixture, {{0x41, 0x43}}, kRows, false);
    ASSERT_TRUE(cut.read);
    EXPECT_EQ(Whats(cut.problems),
              (std::vector<std::string>{"warning: the glyphs of 0x42-0x43 reach past the 8 x 8 cell and are cut"}));
    // B's row is above the cell; C keeps its first 7 columns.
    EXPECT_EQ(std::vector<memory::Word>(cut.glyphs.words.begin() + 8, cut.glyphs.words.end()),
              (std::vector<memory::Word>{0, 0, 0, 0, 0, 0, 0, 0,  //
                                         0, 0, 0, 0, 0, 0x60, 0, 0}));
    // A smaller cell cuts A too.
    const Read small = ReadGlyphs(ReadFixture, {{0x41, 0x41}}, {2, 5, glyphs::Layout::kRows, false}, false);
    EXPECT_EQ(Whats(small.problems),
              (std::vector<std::string>{"warning: the glyphs of 0x41 reach past the 2 x 5 cell and are cut"}));
    EXPECT_EQ(small.glyphs.words, (std::vector<memory::Word>{0, 0, 0, 0, 1}));
}

TEST(FontGlyphs, ACodeTheFontLacksGivesItsDefaultGlyphOrAnEmptyOneAndOneWarning) {
    const std::vector<cli::CodeRange> chars = {{0x40, 0x41}, {0x44, 0x46}, {0x100, 0x100}};
    const Read empty = ReadGlyphs(ReadFixture, chars, kRows, false);
    ASSERT_TRUE(empty.read);
    EXPECT_EQ(Whats(empty.problems), (std::vector<std::string>{
                                         "warning: the font has no glyph for 0x40, 0x44-0x46, 0x100: empty glyphs "
                                         "instead"}));
    ASSERT_EQ(empty.glyphs.words.size(), 6u * 8);
    EXPECT_EQ(empty.glyphs.words[8 + 4], 0x50u);
    EXPECT_EQ(std::count(empty.glyphs.words.begin(), empty.glyphs.words.end(), 0u), 6 * 8 - 2);
    EXPECT_EQ(empty.glyphs.glyphLabels,
              (std::vector<std::string>{"0x40", "0x41 A", "0x44", "0x45", "0x46", "0x100"}));

    const Read fallback = ReadGlyphs(ReadFixtureWithDefault, chars, kRows, false);
    EXPECT_EQ(Whats(fallback.problems), (std::vector<std::string>{
                                            "warning: the font has no glyph for 0x40, 0x44-0x46, 0x100: its "
                                            "default glyph, 0x3F, instead"}));
    for (const std::size_t glyph : {0, 2, 3, 4, 5}) EXPECT_EQ(fallback.glyphs.words[glyph * 8 + 5], 0x40u) << glyph;
}

TEST(FontGlyphs, ACharsetFindsTheCodesCharactersInTheFont) {
    // cp437's 0x41 is 'A', found at the font's 0x41; its 0x00 has no character, and is empty by right.
    const Read found = ReadGlyphs(ReadFixture, {{0, 0}, {0x41, 0x41}, {0x42, 0x42}}, kRows, false,
                                  fonts::CharsetNamed("cp437"));
    ASSERT_TRUE(found.read);
    EXPECT_EQ(Whats(found.problems), (std::vector<std::string>{
                                         "warning: the glyphs of cp437's 0x42 reach past the 8 x 8 cell and are cut"}));
    EXPECT_EQ(found.glyphs.words[8 + 4], 0x50u);
    EXPECT_EQ(found.glyphs.glyphLabels, (std::vector<std::string>{"0x00", "0x41 A", "0x42 B"}));
}

bool ReadFixtureWithoutTable(std::string_view file, const fonts::FontRequest& request, fonts::Font& font,
                             fonts::Refusal& refusal) {
    ReadFixture(file, request, font, refusal);
    font.characters.clear();
    return true;
}

TEST(FontGlyphs, ACharsetIsRefusedWhereTheFontsCodesTellNoCharacters) {
    const Read refused = ReadGlyphs(ReadFixtureWithoutTable, {}, kRows, false, fonts::CharsetNamed("latin1"));
    EXPECT_FALSE(refused.read);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_NE(refused.problems[0].what.find("codes are PSF glyph order, with no Unicode table"), std::string::npos)
        << refused.problems[0].what;
    // Without one, its glyphs come in their own order, 0-255 by default.
    const Read own = ReadGlyphs(ReadFixtureWithoutTable, {}, kRows, false);
    EXPECT_TRUE(own.read);
    EXPECT_EQ(own.glyphs.words.size(), 256u * 8);
    EXPECT_EQ(own.glyphs.glyphLabels[0x41], "0x41");
}

}  // namespace
