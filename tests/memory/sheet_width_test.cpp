// The comment line that records the width of the sheet a memory file's words
// were cut from: written by each writer only when the image has one, read
// back by each reader only where and as the writer puts it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/coe.h"
#include "memory/mif_reader.h"
#include "memory/mif_writer.h"
#include "memory/readmemh.h"
#include "memory_fixture.h"
#include "mif_reader.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Describe;

const memory::Shape kTwoGlyphShape{8, 4};

memory::Image TwoGlyphsCutFrom(int sheetWidth) {
    memory::Image image = fixture::kTwoGlyphs;
    image.sheetWidth = sheetWidth;
    return image;
}

// The text with `line` put in as its second line.
std::string WithSecondLine(const std::string& text, const std::string& line) {
    const std::size_t second = text.find('\n') + 1;
    return text.substr(0, second) + line + text.substr(second);
}

TEST(SheetWidthComment, IsWrittenOnlyWhenSetAndReadBack) {
    for (const fixture::CommentedFormat& f : fixture::kCommentedFormats) {
        for (const memory::Annotation annotation : {memory::Annotation{}, memory::Annotation{4, false}}) {
            SCOPED_TRACE(std::string(f.name) + (annotation.On() ? ", drawn" : ""));
            const std::string plain = f.write("font.png", TwoGlyphsCutFrom(0), annotation);
            const std::string recorded = f.write("font.png", TwoGlyphsCutFrom(384), annotation);
            EXPECT_EQ(plain.find("sheet width"), std::string::npos) << plain;
            EXPECT_EQ(recorded, WithSecondLine(plain, f.mark + " sheet width: 384 pixels" + f.lineEnd));

            memory::Image read;
            memory::Problems problems = f.read(recorded, kTwoGlyphShape, read);
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            EXPECT_EQ(read.sheetWidth, 384);
            EXPECT_EQ(read.words, fixture::kTwoGlyphs.words);
            // An image read before holds no width into a file without one.
            problems = f.read(plain, kTwoGlyphShape, read);
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            EXPECT_EQ(read.sheetWidth, 0);
            EXPECT_EQ(read.words, fixture::kTwoGlyphs.words);
        }
    }
}

TEST(SheetWidthComment, SrecCatReadsAMifThatRecordsIt) {
    if (!fixture::SrecCatAvailable()) GTEST_SKIP() << "srec_cat cannot be run from here";
    const fixture::TempDir dir;
    const std::string path = dir / "font.mif";
    const std::string text = memory::FormatMif("font.png", TwoGlyphsCutFrom(384));
    fixture::WriteFile(path, fixture::Bytes(text.begin(), text.end()));
    EXPECT_EQ(fixture::ReadMifWithSrecCat(path, 8), fixture::kTwoGlyphs.words);
}

// Anything else is a comment like any other: the file reads as it would
// without it, with no width and no problem.
TEST(SheetWidthComment, OnlyTheWritersLineInItsPlaceIsTakenForIt) {
    const struct {
        const char* name;
        std::string afterMark;
        int width;
    } lines[] = {
        {"as written", " sheet width: 384 pixels", 384},
        {"the widest sheet of the deepest image", " sheet width: " + std::to_string(memory::kMaxSheetWidth) + " pixels",
         memory::kMaxSheetWidth},
        {"zeros in front", " sheet width: 0384 pixels", 384},
        {"none wide", " sheet width: 0 pixels", 0},
        {"wider than any image's sheet", " sheet width: " + std::to_string(memory::kMaxSheetWidth + 1) + " pixels", 0},
        {"past 64 bits", " sheet width: 99999999999999999999999 pixels", 0},
        {"no number", " sheet width: wide pixels", 0},
        {"no digits", " sheet width:  pixels", 0},
        {"a sign", " sheet width: +384 pixels", 0},
        {"another unit", " sheet width: 384 px", 0},
        {"words after it", " sheet width: 384 pixels wide", 0},
        {"another case", " Sheet width: 384 pixels", 0},
        {"no space after the mark", "sheet width: 384 pixels", 0},
    };
    for (const fixture::CommentedFormat& f : fixture::kCommentedFormats) {
        const std::string plain = f.write("font.png", TwoGlyphsCutFrom(0), {});
        const std::string line = f.mark + " sheet width: 384 pixels";
        const std::string otherEnd = f.lineEnd == "\n" ? "\r\n" : "\n";
        std::string otherEnds;
        for (const char c : plain) {
            if (c != '\r') otherEnds += c == '\n' ? otherEnd : std::string(1, c);
        }
        struct Case {
            std::string name, text;
            int width;
        };
        std::vector<Case> cases;
        for (const auto& l : lines) {
            cases.push_back({l.name, WithSecondLine(plain, f.mark + l.afterMark + f.lineEnd), l.width});
        }
        cases.push_back({"with the other line ends", WithSecondLine(otherEnds, line + otherEnd), 384});
        cases.push_back({"as the first line", line + f.lineEnd + plain, 0});
        cases.push_back(
            {"after another comment", WithSecondLine(plain, f.mark + " by hand" + f.lineEnd + line + f.lineEnd), 0});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.name);
            memory::Image read;
            const memory::Problems problems = f.read(c.text, kTwoGlyphShape, read);
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            EXPECT_EQ(read.sheetWidth, c.width);
            EXPECT_EQ(read.words, fixture::kTwoGlyphs.words);
        }
    }
}

}  // namespace
