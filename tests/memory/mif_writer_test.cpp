/*
 * Checks the exact text memory::FormatMif writes: line ends, digits per word and per address, and
 * the drawn glyphs. The tests go through the fixture's Format, which also saves the text to a file
 * and, where srec_cat is available, has that tool read it and compares the words. So a text can
 * match what is expected here and still fail because another reader understands it differently.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "memory/mif_reader.h"
#include "memory/mif_writer.h"
#include "memory_fixture.h"
#include "mif_reader.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;

void ExpectSrecCatReads(const std::string& path, const memory::Image& image) {
    if (!fixture::SrecCatAvailable()) return;  // the native run reads the same bytes back
    EXPECT_EQ(fixture::ReadMifWithSrecCat(path, image.bits), image.words);
}

// GoogleTest makes a new object of this class for each test, so the tests do not share a directory
// or an out.mif.
class MifFormat : public testing::Test {
protected:
    // Checked by srec_cat too, as a file.
    std::string Format(const std::string& source, const memory::Image& image,
                       const memory::Annotation& annotation = {}) {
        const std::string text = memory::FormatMif(source, image, annotation);
        fixture::WriteFile(path_, Bytes(text.begin(), text.end()));
        ExpectSrecCatReads(path_, image);
        return text;
    }

    fixture::TempDir dir_;
    // Must stay below dir_: members are initialised in the order they are declared, and the path
    // is built from the directory.
    const std::string path_ = dir_ / "out.mif";
};

TEST_F(MifFormat, EightBitWordsTakeTwoDigits) {
    EXPECT_EQ(Format("s", {8, {0x00, 0xA5, 0xFF}}),
              "-- s\r\nWIDTH=8;\r\nDEPTH=3;\r\n\r\nADDRESS_RADIX=HEX;\r\nDATA_RADIX=HEX;\r\n\r\nCONTENT BEGIN\r\n"
              "\t0 : 00;\r\n\t1 : A5;\r\n\t2 : FF;\r\nEND;\r\n");
}

TEST_F(MifFormat, ThirtyTwoBitWordsTakeEightDigits) {
    const std::string text = Format("s", {32, {0x89ABCDEF, 0xFFFFFFFF}});
    EXPECT_NE(text.find("WIDTH=32;\r\n"), std::string::npos);
    EXPECT_NE(text.find("\t0 : 89ABCDEF;\r\n\t1 : FFFFFFFF;\r\nEND;\r\n"), std::string::npos) << text;
}

// The last address is the depth less one: 4096 words end at FFF, three digits, and one word more
// ends at 1000, which widens even the first address to 0000.
TEST_F(MifFormat, AddressesTakeTheDigitsOfTheLastOne) {
    const struct {
        std::size_t depth;
        const char* first;
        const char* last;
    } cases[] = {
        {4096, "\t000 : 0000;\r\n", "\tFFF : 0000;\r\nEND;\r\n"},
        {4097, "\t0000 : 0000;\r\n", "\t1000 : 0000;\r\nEND;\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        const std::string text = Format("s", fixture::RuleImage(16, c.depth, [](std::size_t) { return 0; }));
        EXPECT_NE(text.find("DEPTH=" + std::to_string(c.depth) + ";\r\n"), std::string::npos);
        EXPECT_NE(text.find(std::string("BEGIN\r\n") + c.first), std::string::npos);
        const std::string last = c.last;
        // Without this, a text shorter than the expected ending would make the subtraction wrap
        // round and substr throw.
        ASSERT_GE(text.size(), last.size());
        EXPECT_EQ(text.substr(text.size() - last.size()), last);
    }
}

TEST_F(MifFormat, DrawsEachWordAfterItAndNamesEachGlyph) {
    const std::string text = Format("two.bmp", fixture::kTwoGlyphs, {4, false});
    // The 7 is the length of "BEGIN\r\n", so the comparison starts at the first line of the
    // content.
    EXPECT_EQ(text.substr(text.find("BEGIN\r\n") + 7),
              "\t-- glyph 0 (0x00)\r\n"
              "\t0 : 18; -- ...##...\r\n"
              "\t1 : 24; -- ..#..#..\r\n"
              "\t2 : 42; -- .#....#.\r\n"
              "\t3 : 81; -- #......#\r\n"
              "\t-- glyph 1 (0x01)\r\n"
              "\t4 : 01; -- #.......\r\n"
              "\t5 : 01; -- #.......\r\n"
              "\t6 : 01; -- #.......\r\n"
              "\t7 : 0F; -- ####....\r\n"
              "END;\r\n");
    // The drawings and glyph headings are "--" comments, so reading the text back must give the
    // same words as if they were absent. The eight words pass as two times the four of the shape.
    memory::Image read;
    const auto problems = memory::ReadMif(text, {8, 4}, read);
    EXPECT_TRUE(problems.empty()) << fixture::Describe(problems);
    EXPECT_EQ(read.words, fixture::kTwoGlyphs.words);
}

}  // namespace
