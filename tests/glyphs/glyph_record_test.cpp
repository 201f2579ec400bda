// The words a memory file records its glyph options in, and the options read
// back from them: only the words as written, so that no other spelling, and
// no word of a later version, is taken for options it does not mean.

#include "glyphs/glyph_record.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using glyphs::Geometry;
using glyphs::Layout;

TEST(GlyphRecord, EveryGeometryButTheDefaultIsRecordedAndReadBack) {
    const struct {
        Geometry geometry;
        const char* words;
    } cases[] = {
        {{16, 16, Layout::kColumns, false}, ""},
        {{16, 16, Layout::kRows, false}, "16x16 rows"},
        {{16, 16, Layout::kColumns, true}, "16x16 columns reversed"},
        {{8, 16, Layout::kRows, false}, "8x16 rows"},
        {{8, 16, Layout::kRows, true}, "8x16 rows reversed"},
        {{6, 12, Layout::kRows, false}, "6x12 rows"},
        {{8, 8, Layout::kColumns, false}, "8x8 columns"},
        {{1, 1, Layout::kColumns, false}, "1x1 columns"},
        {{32, 32, Layout::kRows, true}, "32x32 rows reversed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyphs::RecordOf(c.geometry), c.words);
        const std::optional<Geometry> read = glyphs::GeometryOfRecord(glyphs::GlyphWords(c.geometry));
        ASSERT_TRUE(read) << glyphs::GlyphWords(c.geometry);
        EXPECT_EQ(*read, c.geometry) << c.words;
    }
}

TEST(GlyphRecord, OnlyTheWordsAsWrittenAreRead) {
    for (const char* words : {"", "8x16", "rows", "8x16 rows reversed extra", "8x16 reversed rows", "8x16 rows rows",
                              "8X16 rows", "08x16 rows", "8x016 rows", "0x16 rows", "33x16 rows", "8x16 row",
                              "8x16 columns columns", "8x8 2bpp rows", "8x16 rows  reversed", "8 x 16 rows"}) {
        EXPECT_FALSE(glyphs::GeometryOfRecord(words)) << words;
    }
}

}  // namespace
