#include "glyphs/layout_hints.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "glyphs/sheet.h"
#include "image/bmp_decoder.h"
#include "memory/coe.h"
#include "memory/mif_reader.h"
#include "memory/mif_writer.h"
#include "memory/readmemh.h"
#include "strip_fixture.h"

namespace {

using glyphs::Layout;

const glyphs::Geometry kDefault;

// `depth` words of `bits` bits, all 0 but `highest`, the widest, and a 1 after it.
memory::Image Words(unsigned bits, std::size_t depth, memory::Word highest) {
    memory::Image image{bits, std::vector<memory::Word>(depth, 0)};
    if (depth > 6) {
        image.words[5] = highest;
        image.words[6] = highest != 0 ? 1 : 0;
    }
    return image;
}

std::vector<std::string> Whats(const memory::Problems& problems) {
    std::vector<std::string> whats;
    for (const memory::Problem& p : problems) whats.push_back(p.what);
    return whats;
}

// The words' width and the depth alone say which glyphs they can be: a count
// a font's ROM has in a cell that glyphs have before any other, never a
// height of 16 because it is the default.
TEST(LayoutHints, TheDepthAndTheWidthNameTheLikeliestGlyphsFirst) {
    const glyphs::Geometry rows8x16{8, 16, Layout::kRows};
    const glyphs::Geometry columns8x16{8, 16, Layout::kColumns};
    const struct {
        const char* name;
        unsigned bits;
        std::uint64_t depth;
        glyphs::Geometry asked;
        const char* options;  // empty for none
    } cases[] = {
        {"256 glyphs of 6x12 rows", 6, 256 * 12, kDefault, "written with --glyph=6x12 --layout=rows?"},
        {"95 glyphs of 6x12 rows", 6, 95 * 12, kDefault, "written with --glyph=6x12 --layout=rows?"},
        // As many words make 128 glyphs of 10x15, the likelier count.
        {"96 glyphs of 10x20 rows", 10, 96 * 20, kDefault,
         "written with --glyph=10x15 --layout=rows or --glyph=10x20 --layout=rows? (likeliest first)"},
        {"256 glyphs of 8x16 rows", 8, 256 * 16, kDefault, "written with --glyph=8x16 --layout=rows?"},
        {"the size asked, in rows", 8, 256 * 16, columns8x16, "written with --layout=rows?"},
        // A file records no glyphs of the default's, which come first where they read it.
        {"128 glyphs of 8x16 columns read as rows", 16, 128 * 8, rows8x16,
         "written with --glyph=16x16 --layout=columns or --layout=columns? (likeliest first)"},
        {"a square cell in either layout", 8, 256 * 8, kDefault,
         "written with --glyph=8x8 --layout=rows, --glyph=8x8 or --glyph=8x16 --layout=rows? "
         "(likeliest first; the words cannot tell the first 2 apart)"},
        {"12x12 or 12x24", 12, 128 * 24, kDefault,
         "written with --glyph=12x12 --layout=rows, --glyph=12x12 or --glyph=12x24 --layout=rows? "
         "(likeliest first; the words cannot tell the first 2 apart)"},
        {"32-bit rows of 32", 32, 256 * 32, kDefault, "written with --glyph=32x32 --layout=rows or --glyph=32x32? "
                                                       "(likeliest first; the words cannot tell the first 2 apart)"},
        {"a count no font has: a cell that glyphs have", 8, 1000 * 16, kDefault,
         "written with --glyph=8x8 --layout=rows, --glyph=8x10 --layout=rows or --glyph=8x16 --layout=rows? "
         "(likeliest first; the words cannot tell the first 6 apart)"},
        {"a depth of few divisors", 8, 33 * 37, kDefault,
         "written with --glyph=8x11 --layout=rows or --glyph=3x8? "
         "(likeliest first; the words cannot tell the first 2 apart)"},
        {"wider than any glyph", 33, 4096, kDefault, ""},
        {"no words", 8, 0, kDefault, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyphs::WrittenWith(c.bits, c.depth, c.asked), c.options) << c.name;
        // Every geometry named reads the words whole, as words of that width.
        for (const glyphs::Geometry& g : glyphs::GeometriesReading(c.bits, c.depth, c.asked).geometries) {
            EXPECT_EQ(g.WordBits(), c.bits) << c.name;
            EXPECT_EQ(c.depth % static_cast<std::uint64_t>(g.WordsPerGlyph()), 0u) << c.name;
            EXPECT_NE(g, c.asked) << c.name;
        }
    }
}

// Words that only fit in fewer bits than the default's may still be the
// default's, which a file never records: the strip's columns, whose bottom
// row is empty, read as a font's rows.
TEST(LayoutHints, WordsOfNoStatedWidthMayBeTheDefaultsFirst) {
    const glyphs::Geometry rows8x16{8, 16, Layout::kRows};
    EXPECT_EQ(glyphs::WrittenWith(15, 512, rows8x16, true),
              "written with --glyph=16x16 --layout=columns, --glyph=15x16 or --glyph=15x32? (likeliest first)");
    // A stated width is that of the words, which the default's are not.
    EXPECT_EQ(glyphs::WrittenWith(15, 512, rows8x16),
              "written with --glyph=15x16, --glyph=15x32 or --glyph=8x15 --layout=columns? "
              "(likeliest first; the words cannot tell the first 3 apart)");
    // Words in half the default's width or less would leave half its glyph empty.
    EXPECT_EQ(glyphs::WrittenWith(8, 256 * 16, rows8x16, true).find("16x16"), std::string::npos);
}

TEST(LayoutHints, WordsInHalfTheWidthNameTheGlyphThatWouldReadThem) {
    const struct {
        const char* name;
        glyphs::Geometry geometry;
        memory::Image words;
        const char* warning;  // empty for none
    } cases[] = {
        {"8x16 rows read as 16x16 columns", kDefault, Words(16, 256 * 16, 0x80),
         "every word fits in 8 bits: written with --glyph=8x16 --layout=rows?"},
        {"a bit more than half", kDefault, Words(16, 256 * 16, 0x100), ""},
        {"every word 0", kDefault, Words(16, 256 * 16, 0), ""},
        {"reversed bits, kept", glyphs::Geometry{16, 16, Layout::kColumns, true}, Words(16, 256 * 16, 0x80),
         "every word fits in 8 bits: written with --glyph=8x16 --layout=rows?"},
        {"rows keep their layout", glyphs::Geometry{16, 16, Layout::kRows}, Words(16, 95 * 12, 0x3F),
         "every word fits in 6 bits: written with --glyph=6x12?"},
        {"8x16 rows read as 8x16 columns", glyphs::Geometry{8, 16, Layout::kColumns}, Words(16, 256 * 16, 0xFF),
         "every word fits in 8 bits: written with --layout=rows?"},
        {"half of 15 bits is 7", glyphs::Geometry{16, 15, Layout::kColumns}, Words(15, 95 * 14, 0x7F),
         "every word fits in 7 bits: written with --glyph=7x14 --layout=rows?"},
        {"8 of 15 bits", glyphs::Geometry{16, 15, Layout::kColumns}, Words(15, 128 * 16, 0xFF), ""},
        {"32-bit words", glyphs::Geometry{32, 32, Layout::kColumns}, Words(32, 256 * 32, 0xFFFF),
         "every word fits in 16 bits: written with --glyph=16x16 or --glyph=16x32 --layout=rows? (likeliest first)"},
        {"32-bit words, the top bit set", glyphs::Geometry{32, 32, Layout::kColumns}, Words(32, 64, 0x80000000), ""},
        {"no words", kDefault, Words(16, 0, 0), ""},
        {"1-bit words", glyphs::Geometry{4, 1, Layout::kColumns}, Words(1, 8, 1), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyphs::NarrowWordsWarning(c.words, c.geometry), c.warning) << c.name;
    }
}

memory::Image CutFromTheExample(const glyphs::Geometry& geometry) {
    const fixture::Bytes bytes = fixture::ReadFile(TOLVANE_EXAMPLES "/glyphs.bmp");
    image::Picture sheet;
    image::BmpLayout layout;
    std::string whyNot;
    EXPECT_TRUE(image::DecodeBmp({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, sheet, layout, whyNot))
        << whyNot;
    memory::Image rom;
    rom.bits = geometry.WordBits();
    EXPECT_TRUE(glyphs::AppendGlyphs(sheet, geometry, rom, whyNot)) << whyNot;
    return rom;
}

// Sound files are not warned about: a font's glyphs fill more than half their cells.
TEST(LayoutHints, FontsReadInTheirOwnLayoutAreNotWarnedAbout) {
    const std::string pillowDrawn = fixture::ReadText(TOLVANE_TEST_DATA "/dejavu_mono_16x16.mem");
    memory::Image rom;
    memory::Problems problems = memory::ReadReadmemh(pillowDrawn, kDefault.Shape(), rom);
    ASSERT_EQ(rom.words.size(), 95u * 16);
    glyphs::AddLayoutHints(problems, rom, kDefault, false);
    EXPECT_TRUE(problems.empty()) << problems[0].what;

    for (const glyphs::Geometry& geometry :
         {kDefault, glyphs::Geometry{16, 16, Layout::kRows}, glyphs::Geometry{16, 16, Layout::kColumns, true}}) {
        EXPECT_EQ(glyphs::NarrowWordsWarning(CutFromTheExample(geometry), geometry), "");
    }
}

// The example cut as 8x16 rows and read with the default options.
TEST(LayoutHints, AFileOfAnotherLayoutReadWithTheDefaultIsWarnedAboutOnce) {
    const memory::Image rom = CutFromTheExample(glyphs::Geometry{8, 16, Layout::kRows});
    const std::string mem = memory::FormatReadmemh("glyphs.bmp", rom);
    const struct {
        const char* name;
        std::string text;
        memory::Problems (*read)(std::string_view, const memory::Shape&, memory::Image&);
        std::size_t ownWarnings;  // the reader's, which stay, before this one
    } files[] = {
        {"COE", memory::FormatCoe("glyphs.bmp", rom), memory::ReadCoe, 0},
        {"$readmemh", mem, memory::ReadReadmemh, 0},
        {"$readmemh with no last newline", mem.substr(0, mem.size() - 1), memory::ReadReadmemh, 1},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        memory::Image read;
        memory::Problems problems = file.read(file.text, kDefault.Shape(), read);
        ASSERT_EQ(problems.size(), file.ownWarnings);
        glyphs::AddLayoutHints(problems, read, kDefault, false);
        ASSERT_EQ(problems.size(), file.ownWarnings + 1);
        // Its 64 glyphs are no count a font has, and as many words make 256 glyphs of 4x8 or 128 of 8x8.
        EXPECT_EQ(problems.back().what, "every word fits in 8 bits: written with --glyph=4x8, "
                                        "--glyph=8x8 --layout=rows or --glyph=8x8? (likeliest first)");
        EXPECT_EQ(problems.back().line, 0);
        EXPECT_TRUE(problems.back().warning);
        EXPECT_TRUE(memory::OnlyWarnings(problems));
    }
    // A MIF's WIDTH says what its words are, however narrow their values.
    memory::Image narrowRom = rom;
    narrowRom.bits = 16;
    memory::Image read;
    memory::Problems problems = memory::ReadMif(memory::FormatMif("glyphs.bmp", narrowRom), kDefault.Shape(), read);
    ASSERT_TRUE(problems.empty());
    glyphs::AddLayoutHints(problems, read, kDefault, true);
    EXPECT_TRUE(problems.empty()) << problems[0].what;
}

TEST(LayoutHints, AMifOfAnotherWidthIsToldTheOptionsThatWouldReadIt) {
    // 256 glyphs of 16 words, and of 8.
    const std::string content = "CONTENT BEGIN\n[0..FFF] : 0;\nEND;\n";
    const std::string half = "CONTENT BEGIN\n[0..7FF] : 0;\nEND;\n";
    const struct {
        const char* name;
        glyphs::Geometry geometry;
        std::string text;
        std::vector<std::string> whats;
    } cases[] = {
        {"8x16 rows read as 16x16 columns", kDefault, "WIDTH=8;\nDEPTH=4096;\n" + content,
         {"WIDTH is 8, not 16: written with --glyph=8x16 --layout=rows?"}},
        {"DEPTH first", kDefault, "DEPTH=4096;\nWIDTH=8;\n" + content,
         {"WIDTH is 8, not 16: written with --glyph=8x16 --layout=rows?"}},
        {"8x16 columns read as 8x16 rows", glyphs::Geometry{8, 16, Layout::kRows}, "WIDTH=16;\nDEPTH=2048;\n" + half,
         {"WIDTH is 16, not 8: written with --glyph=16x16 --layout=columns, --layout=columns or --glyph=16x16? "
          "(likeliest first)"}},
        {"wider words", kDefault, "WIDTH=32;\nDEPTH=4096;\n" + content,
         {"WIDTH is 32, not 16: written with --glyph=16x32, --glyph=32x32 --layout=rows or --glyph=32x32? "
          "(likeliest first)"}},
        {"wider than any glyph", kDefault, "WIDTH=33;\nDEPTH=4096;\n" + content, {"WIDTH is 33, not 16"}},
        {"no whole glyphs", kDefault, "WIDTH=8;\nDEPTH=1000;\nCONTENT BEGIN\n[0..3E7] : 0;\nEND;\n",
         {"WIDTH is 8, not 16: written with --glyph=8x8 --layout=rows, --glyph=8x10 --layout=rows or --glyph=4x8? "
          "(likeliest first; the words cannot tell the first 5 apart)",
          "DEPTH is 1000, not a multiple of 16"}},
        {"no DEPTH", kDefault, "WIDTH=8;\n" + content, {"WIDTH is 8, not 16", "DEPTH never given"}},
        {"WIDTH given twice", kDefault, "WIDTH=8;\nWIDTH=4;\nDEPTH=4096;\n" + content,
         {"WIDTH is 8, not 16: written with --glyph=8x16 --layout=rows?", "WIDTH given twice (first on line 1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memory::Image read;
        memory::Problems problems = memory::ReadMif(c.text, c.geometry.Shape(), read);
        glyphs::AddLayoutHints(problems, read, c.geometry, true);
        EXPECT_EQ(Whats(problems), c.whats);
    }
}

}  // namespace
