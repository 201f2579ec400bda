#include "glyphs/sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "memory/coe.h"
#include "memory/mif_reader.h"
#include "memory/mif_writer.h"
#include "memory/readmemh.h"

namespace {

image::Picture Scattered(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    image::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (random() % 3 == 0) picture.SetDark(x, y);
        }
    }
    return picture;
}

// The two one-pixel glyphs tell where pixel (x, y) of the first glyph lands:
// the word it sets and the bit, in each layout and order.
TEST(GlyphSheet, APixelLandsInItsWordAndBit) {
    using glyphs::Layout;
    struct Case {
        glyphs::Geometry geometry;
        int x, y;
        std::size_t word;
        memory::Word value;
    } cases[] = {
        {glyphs::Geometry{16, 16, Layout::kColumns, false}, 3, 0, 3, 0x0001},
        {glyphs::Geometry{16, 16, Layout::kColumns, false}, 3, 15, 3, 0x8000},
        {glyphs::Geometry{16, 16, Layout::kColumns, true}, 3, 0, 3, 0x8000},
        {glyphs::Geometry{8, 16, Layout::kRows, false}, 0, 5, 5, 0x80},
        {glyphs::Geometry{8, 16, Layout::kRows, false}, 7, 5, 5, 0x01},
        {glyphs::Geometry{8, 16, Layout::kRows, true}, 0, 5, 5, 0x01},
        {glyphs::Geometry{32, 1, Layout::kRows, false}, 0, 0, 0, 0x80000000},
        {glyphs::Geometry{1, 32, Layout::kColumns, true}, 0, 0, 0, 0x80000000},
    };
    for (const Case& c : cases) {
        image::Picture sheet(2 * c.geometry.width, c.geometry.height);
        sheet.SetDark(c.x, c.y);
        memory::Image rom;
        rom.bits = c.geometry.WordBits();
        std::string whyNot;
        ASSERT_TRUE(glyphs::AppendGlyphs(sheet, c.geometry, rom, whyNot)) << whyNot;
        ASSERT_EQ(rom.words.size(), 2 * static_cast<std::size_t>(c.geometry.WordsPerGlyph()));
        for (std::size_t a = 0; a < rom.words.size(); ++a) {
            EXPECT_EQ(rom.words[a], a == c.word ? c.value : 0u) << "pixel " << c.x << "," << c.y << " word " << a;
        }
    }
}

// Every geometry draws back the sheet it was made from, glyph rows and all.
TEST(GlyphSheet, SheetOfUndoesAppendGlyphs) {
    const image::Picture sheet = Scattered(96, 64, 7);
    for (const auto layout : {glyphs::Layout::kColumns, glyphs::Layout::kRows}) {
        for (const bool reverse : {false, true}) {
            for (const auto& [w, h] : {std::pair{8, 16}, {16, 16}, {32, 32}, {1, 1}, {3, 8}}) {
                const glyphs::Geometry geometry = glyphs::Geometry{w, h, layout, reverse};
                memory::Image rom;
                rom.bits = geometry.WordBits();
                image::Picture back;
                std::string whyNot;
                ASSERT_TRUE(glyphs::AppendGlyphs(sheet, geometry, rom, whyNot)) << whyNot;
                ASSERT_TRUE(glyphs::SheetOf(rom, geometry, 96, back, whyNot)) << whyNot;
                EXPECT_EQ(back.width(), 96);
                EXPECT_EQ(back.height(), 64);
                EXPECT_TRUE(back == sheet) << w << "x" << h << " reverse " << reverse;
            }
        }
    }
}

// A glyph given by its rows gives the words of the same pixels cut from a
// sheet: a column of glyphs, their rows one under the other.
TEST(GlyphSheet, GlyphsFromTheirRowsAreTheGlyphsOfASheet) {
    for (const auto layout : {glyphs::Layout::kColumns, glyphs::Layout::kRows}) {
        for (const bool reverse : {false, true}) {
            for (const auto& [w, h] : {std::pair{8, 16}, {12, 24}, {32, 32}, {1, 1}, {3, 8}}) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (reverse ? " reversed" : ""));
                const glyphs::Geometry geometry = glyphs::Geometry{w, h, layout, reverse};
                const image::Picture sheet = Scattered(w, 5 * h, 11);
                std::vector<std::uint32_t> rows;
                for (int y = 0; y < sheet.height(); ++y) rows.push_back(sheet.Pixels(0, y, w));
                memory::Image cut, fromRows;
                cut.bits = fromRows.bits = geometry.WordBits();
                fromRows.words = {7};  // appended after what is there
                std::string whyNot;
                ASSERT_TRUE(glyphs::AppendGlyphs(sheet, geometry, cut, whyNot)) << whyNot;
                glyphs::AppendGlyphRows(rows, geometry, fromRows);
                ASSERT_EQ(fromRows.words.size(), cut.words.size() + 1);
                EXPECT_EQ(fromRows.words[0], 7u);
                EXPECT_TRUE(std::equal(cut.words.begin(), cut.words.end(), fromRows.words.begin() + 1));
            }
        }
    }
}

TEST(GlyphSheet, SeveralSheetsNumberTheirGlyphsOn) {
    const glyphs::Geometry geometry;
    const image::Picture first = Scattered(512, 16, 1), second = Scattered(512, 32, 2);
    memory::Image rom, alone;
    std::string whyNot;
    ASSERT_TRUE(glyphs::AppendGlyphs(first, geometry, rom, whyNot));
    ASSERT_TRUE(glyphs::AppendGlyphs(second, geometry, rom, whyNot));
    ASSERT_TRUE(glyphs::AppendGlyphs(second, geometry, alone, whyNot));
    ASSERT_EQ(rom.words.size(), 512u * 3);
    EXPECT_TRUE(std::equal(alone.words.begin(), alone.words.end(), rom.words.begin() + 512));

    // 96 glyphs fill 512-pixel rows of 32 three times; a sheet wider than them all is no sheet of theirs.
    image::Picture back;
    ASSERT_TRUE(glyphs::SheetOf(rom, geometry, 512, back, whyNot));
    EXPECT_EQ(back.width(), 512);
    EXPECT_EQ(back.height(), 48);
    memory::Image few;
    few.words.assign(rom.words.begin(), rom.words.begin() + 48);
    ASSERT_TRUE(glyphs::SheetOf(few, geometry, 48, back, whyNot));
    EXPECT_EQ(back.width(), 48);
    EXPECT_EQ(back.height(), 16);
    EXPECT_FALSE(glyphs::SheetOf(few, geometry, 512, back, whyNot));
    EXPECT_EQ(whyNot, "3 glyphs of 16 x 16 side by side are 48 pixels wide, less than 512");
}

// The widths that would do are those the glyphs fill, and only a few near the
// one asked where there are many.
TEST(GlyphSheet, TheWidthsThatTheGlyphsFillAreNamed) {
    const struct {
        std::size_t glyphs;
        int glyphWidth, near;
        const char* widths;
    } cases[] = {
        {32, 16, 1024, "16, 32, 64, 128, 256 or 512"},
        {3, 16, 512, "16 or 48"},
        {37, 8, 100, "8 or 296"},
        {1, 6, 12, "6"},
        {256, 12, 100, "12, 24, 48, 96, 192, 384, 768 or 1536"},
        {720, 8, 400, "288, 320, 360, 384, 480, 576, 640 or 720"},
        {720, 8, 1, "8, 16, 24, 32, 40, 48, 64 or 72"},
        {720, 8, 99999, "640, 720, 960, 1152, 1440, 1920, 2880 or 5760"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyphs::FillingSheetWidths(c.glyphs, c.glyphWidth, c.near), c.widths)
            << c.glyphs << " glyphs of " << c.glyphWidth << " near " << c.near;
        // Each named width is one the glyphs fill.
        const std::string widths = c.widths;
        for (std::size_t at = 0; at < widths.size();) {
            const int width = std::stoi(widths.substr(at));
            EXPECT_NE(glyphs::GlyphsAcross(c.glyphs, c.glyphWidth, width), 0u) << width;
            at = widths.find_first_of("0123456789", widths.find_first_not_of("0123456789", at));
        }
    }
}

TEST(GlyphSheet, WhatIsNotWholeGlyphsIsRefused) {
    const glyphs::Geometry geometry;
    memory::Image rom;
    // Words already there show that a refusal leaves the image's length as it was.
    rom.words = {1, 2, 3};
    std::string whyNot;
    EXPECT_FALSE(glyphs::AppendGlyphs(Scattered(500, 16, 3), geometry, rom, whyNot));
    EXPECT_EQ(whyNot, "the picture is 500 x 16 pixels, not whole glyphs of 16 x 16");
    EXPECT_EQ(rom.words.size(), 3u);

    image::Picture back;
    // Rows of 512 pixels hold 32 glyphs, so the 33rd would begin a second row and leave it
    // unfilled.
    rom.words.assign(16 * 33, 0);
    EXPECT_FALSE(glyphs::SheetOf(rom, geometry, 512, back, whyNot));
    EXPECT_EQ(whyNot, "33 glyphs of 16 x 16 do not fill rows 512 pixels wide");
    EXPECT_FALSE(glyphs::SheetOf(rom, geometry, 100, back, whyNot));
    EXPECT_EQ(whyNot, "a sheet 100 pixels wide is not whole glyphs 16 pixels wide");
}

// The widest sheet within 512 pixels whose rows the glyphs fill.
TEST(GlyphSheet, TheDefaultWidthIsTheWidestWithin512ThatTheGlyphsFill) {
    const struct {
        std::size_t glyphs;
        int glyphWidth, width;
    } cases[] = {
        {256, 12, 384},  {256, 6, 384},  {95, 8, 152},  {32, 16, 512},  {96, 16, 512},
        {48, 16, 384},   {256, 1, 256},  {1000, 1, 500}, {10, 600, 600}, {1, 16, 16},
        {1, 32, 32},     {31, 16, 496},  // a prime that fits one row
        {37, 16, 16},    // a prime past one row: a column of glyphs
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyphs::DefaultSheetWidth(c.glyphs, c.glyphWidth), c.width)
            << c.glyphs << " glyphs of " << c.glyphWidth;
    }
}

// 256 glyphs of 12 x 16 cut from a sheet of 16 rows of 16.
TEST(GlyphSheet, WithNoWidthAskedTheSheetIsAsRecordedWhereItFitsOrTheDefault) {
    const glyphs::Geometry geometry = glyphs::Geometry{12, 16, glyphs::Layout::kColumns, false};
    const image::Picture cut = Scattered(192, 256, 4);
    memory::Image rom;
    rom.bits = geometry.WordBits();
    std::string whyNot;
    ASSERT_TRUE(glyphs::AppendGlyphs(cut, geometry, rom, whyNot)) << whyNot;
    const struct {
        int recorded;
        int asked;  // 0 for none
        int width, height;
    } cases[] = {
        {0, 0, 384, 128},
        {192, 0, 192, 256},
        {3072, 0, 3072, 16},
        {6000, 0, 384, 128},  // wider than all the glyphs side by side
        {84, 0, 384, 128},    // 7 glyphs across leave the last row part empty
        {200, 0, 384, 128},   // no whole number of glyphs
        {192, 96, 96, 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("recorded " + std::to_string(c.recorded) + ", asked " + std::to_string(c.asked));
        rom.sheetWidth = c.recorded;
        image::Picture back;
        ASSERT_TRUE(glyphs::SheetOf(rom, geometry, c.asked, back, whyNot)) << whyNot;
        EXPECT_EQ(back.width(), c.width);
        EXPECT_EQ(back.height(), c.height);
        if (c.width == cut.width()) {
            EXPECT_EQ(back, cut);
        }
    }
    // A width asked is held to, whatever the image records.
    rom.sheetWidth = 192;
    image::Picture back;
    EXPECT_FALSE(glyphs::SheetOf(rom, geometry, 84, back, whyNot));
    EXPECT_EQ(whyNot, "256 glyphs of 12 x 16 do not fill rows 84 pixels wide");
}

// A sheet narrower than the default, its width recorded in a memory file of
// each format, is drawn again from the file as it was.
TEST(GlyphSheet, ASheetWrittenWithItsWidthIsDrawnAgainAsItWas) {
    const glyphs::Geometry geometry = glyphs::Geometry{8, 16, glyphs::Layout::kRows, false};
    const image::Picture cut = Scattered(64, 48, 5);  // 24 glyphs, 8 a row; by default all 24 in one
    memory::Image rom;
    rom.bits = geometry.WordBits();
    std::string whyNot;
    ASSERT_TRUE(glyphs::AppendGlyphs(cut, geometry, rom, whyNot)) << whyNot;
    rom.sheetWidth = cut.width();
    const struct {
        const char* name;
        std::string text;
        memory::Problems (*read)(std::string_view, const memory::Shape&, memory::Image&);
    } files[] = {
        {"MIF", memory::FormatMif("sheet.png", rom), memory::ReadMif},
        {"COE", memory::FormatCoe("sheet.png", rom), memory::ReadCoe},
        {"$readmemh", memory::FormatReadmemh("sheet.png", rom), memory::ReadReadmemh},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        memory::Image read;
        EXPECT_TRUE(file.read(file.text, geometry.Shape(), read).empty());
        image::Picture back;
        ASSERT_TRUE(glyphs::SheetOf(read, geometry, 0, back, whyNot)) << whyNot;
        EXPECT_EQ(back.width(), 64);
        EXPECT_EQ(back.height(), 48);
        EXPECT_EQ(back, cut);
    }
}

TEST(GlyphSheet, GlyphSizes) {
    const struct {
        const char* text;
        int width, height;  // 0 where refused
    } cases[] = {{"8x16", 8, 16}, {"16X16", 16, 16}, {"1x1", 1, 1}, {"32x32", 32, 32}, {"33x8", 0, 0},
                 {"0x8", 0, 0},   {"8x", 0, 0},      {"x8", 0, 0},  {"8*16", 0, 0},   {"+8x16", 0, 0},
                 {"008x016", 8, 16}, {"00x8", 0, 0}, {"4294967304x8", 0, 0}};
    for (const auto& c : cases) {
        glyphs::Geometry geometry;
        // No row of the table has 5 or 7, so they reveal a refused text that still changed the
        // geometry, such as "8x" after its valid width.
        geometry.width = 5;
        geometry.height = 7;
        const bool parsed = glyphs::ParseGlyphSize(c.text, geometry);
        EXPECT_EQ(parsed, c.width != 0) << c.text;
        EXPECT_EQ(geometry.width, parsed ? c.width : 5) << c.text;
        EXPECT_EQ(geometry.height, parsed ? c.height : 7) << c.text;
    }
}

}  // namespace
