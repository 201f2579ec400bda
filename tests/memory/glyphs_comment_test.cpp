// The comment line that records what glyphs a memory file's words hold:
// written by each writer only when the image has one, after the sheet width's
// line or in its place, and read back only there, as the writer puts it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/coe.h"
#include "memory/mif_reader.h"
#include "memory/mif_writer.h"
#include "memory/readmemh.h"
#include "memory/sheet_width_comment.h"
#include "memory_fixture.h"
#include "mif_reader.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Describe;

const memory::Shape kTwoGlyphShape{8, 4};

memory::Image TwoGlyphs(int sheetWidth, const std::string& glyphs) {
    memory::Image image = fixture::kTwoGlyphs;
    image.sheetWidth = sheetWidth;
    image.glyphs = glyphs;
    return image;
}

// The text with `lines` put in after its first line.
std::string WithLinesAfterTheFirst(const std::string& text, const std::string& lines) {
    const std::size_t second = text.find('\n') + 1;
    return text.substr(0, second) + lines + text.substr(second);
}

TEST(GlyphsComment, IsWrittenOnlyWhenSetAfterTheSheetWidthAndReadBack) {
    for (const fixture::CommentedFormat& f : fixture::kCommentedFormats) {
        for (const memory::Annotation annotation : {memory::Annotation{}, memory::Annotation{4, false}}) {
            for (const int sheetWidth : {0, 384}) {
                SCOPED_TRACE(std::string(f.name) + (annotation.On() ? ", drawn" : "") +
                             (sheetWidth ? ", with a sheet width" : ""));
                const std::string plain = f.write("font.png", TwoGlyphs(0, ""), annotation);
                const std::string recorded = f.write("font.png", TwoGlyphs(sheetWidth, "8x4 rows"), annotation);
                EXPECT_EQ(plain.find("glyphs:"), std::string::npos) << plain;
                const std::string widthLine = sheetWidth ? f.mark + " sheet width: 384 pixels" + f.lineEnd : "";
                EXPECT_EQ(recorded, WithLinesAfterTheFirst(plain, widthLine + f.mark + " glyphs: 8x4 rows" + f.lineEnd));
                EXPECT_EQ(memory::RecordedGlyphs(recorded, f.mark), "8x4 rows");
                EXPECT_EQ(memory::RecordedGlyphs(plain, f.mark), "");

                // The reader reads the words, and the width where it always stood.
                memory::Image read;
                const memory::Problems problems = f.read(recorded, kTwoGlyphShape, read);
                EXPECT_TRUE(problems.empty()) << Describe(problems);
                EXPECT_EQ(read.sheetWidth, sheetWidth);
                EXPECT_EQ(read.words, fixture::kTwoGlyphs.words);
            }
        }
    }
}

TEST(GlyphsComment, SrecCatReadsAMifThatRecordsIt) {
    if (!fixture::SrecCatAvailable()) GTEST_SKIP() << "srec_cat cannot be run from here";
    const fixture::TempDir dir;
    for (const int sheetWidth : {0, 384}) {
        const std::string path = dir / ("font" + std::to_string(sheetWidth) + ".mif");
        const std::string text = memory::FormatMif("font.png", TwoGlyphs(sheetWidth, "8x4 rows reversed"));
        fixture::WriteFile(path, fixture::Bytes(text.begin(), text.end()));
        EXPECT_EQ(fixture::ReadMifWithSrecCat(path, 8), fixture::kTwoGlyphs.words);
    }
}

// Anything else is a comment like any other: no record, and the file reads
// as it would without it.
TEST(GlyphsComment, OnlyTheWritersLineInItsPlaceIsTakenForIt) {
    const struct {
        const char* name;
        std::string afterMark;
        const char* value;
    } lines[] = {
        {"as written", " glyphs: 8x16 rows", "8x16 rows"},
        {"words a later version may add", " glyphs: 8x8 2bpp tiles", "8x8 2bpp tiles"},
        {"one word", " glyphs: 8x16", "8x16"},
        {"no words", " glyphs: ", ""},
        {"two spaces between words", " glyphs: 8x16  rows", ""},
        {"a space after the words", " glyphs: 8x16 rows ", ""},
        {"a space before them", " glyphs:  8x16 rows", ""},
        {"capitals", " glyphs: 8X16 Rows", ""},
        {"punctuation", " glyphs: 8x16, rows", ""},
        {"a tab", " glyphs:\t8x16 rows", ""},
        {"another key", " glyph: 8x16 rows", ""},
        {"another case of the key", " Glyphs: 8x16 rows", ""},
        {"no space after the mark", "glyphs: 8x16 rows", ""},
        {"a user's words", " glyphs: all of them, drawn by hand", ""},
        {"longer than any options", " glyphs: " + std::string(101, 'a'), ""},
    };
    for (const fixture::CommentedFormat& f : fixture::kCommentedFormats) {
        const std::string plain = f.write("font.png", TwoGlyphs(0, ""), {});
        const std::string width = f.mark + " sheet width: 384 pixels" + f.lineEnd;
        const std::string line = f.mark + " glyphs: 8x16 rows" + f.lineEnd;
        struct Case {
            std::string name, text;
            std::string value;
        };
        std::vector<Case> cases;
        for (const auto& l : lines) {
            cases.push_back({l.name, WithLinesAfterTheFirst(plain, f.mark + l.afterMark + f.lineEnd), l.value});
            cases.push_back({std::string(l.name) + ", after the width",
                             WithLinesAfterTheFirst(plain, width + f.mark + l.afterMark + f.lineEnd), l.value});
        }
        const std::string otherEnd = f.lineEnd == "\n" ? "\r\n" : "\n";
        cases.push_back({"with the other line ends",
                         WithLinesAfterTheFirst(plain, f.mark + " glyphs: 8x16 rows" + otherEnd), "8x16 rows"});
        cases.push_back({"as the first line", line + plain, ""});
        // In the width's place, where the width's line is then no width's.
        cases.push_back({"before the width", WithLinesAfterTheFirst(plain, line + width), "8x16 rows"});
        cases.push_back({"after another comment", WithLinesAfterTheFirst(plain, f.mark + " by hand" + f.lineEnd + line), ""});
        cases.push_back({"after a width that is none",
                         WithLinesAfterTheFirst(plain, f.mark + " sheet width: 0 pixels" + f.lineEnd + line), ""});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.name);
            EXPECT_EQ(memory::RecordedGlyphs(c.text, f.mark), c.value);
            memory::Image read;
            const memory::Problems problems = f.read(c.text, kTwoGlyphShape, read);
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            EXPECT_EQ(read.words, fixture::kTwoGlyphs.words);
        }
    }
}

}  // namespace
