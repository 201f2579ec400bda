#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "memory/readmemh.h"
#include "reader_text.h"

namespace {

using fixture::Repeat;
using fixture::Describe;

// `count` zero words, one a line.
std::string Zeros(int count) { return Repeat("0000\n", count); }

TEST(ReadmemhWriter, WritesACommentLineAndOneWordALine) {
    strip::Words words = {};
    words[0] = 0xBEEF;
    words[1] = 0x0001;
    words[2] = 0x00A0;
    words[511] = 0xF00D;
    const std::string expected = "// strips/font.bmp\nBEEF\n0001\n00A0\n" + Repeat("0000\n", 508) + "F00D\n";
    const std::string text = memory::FormatReadmemh("strips/font.bmp", words);
    EXPECT_EQ(text.size(), 2564u + 15u);
    EXPECT_EQ(text, expected);
}

TEST(ReadmemhWriter, LineBreaksInTheSourceNameStayInTheComment) {
    const strip::Words words = {};
    const std::string text = memory::FormatReadmemh("a\r\nb\n", words);
    EXPECT_EQ(text.substr(0, 14), "// a??b?\n0000\n");
    EXPECT_EQ(text.size(), 2564u + 5u);
}

TEST(ReadmemhWriter, ItsOutputReadsBackToTheSameWords) {
    strip::Words words = {};
    for (int a = 0; a < 512; ++a) words[a] = static_cast<strip::Word>(a * 0x3F1 + 0xA5);
    strip::Words read = {};
    const auto problems = memory::ReadReadmemh(memory::FormatReadmemh("x.bmp", words), read);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    EXPECT_TRUE(std::equal(words, words + 512, read));
}

TEST(ReadmemhReader, ReadsHandWrittenFiles) {
    const struct {
        const char* name;
        std::string text;
        int address[4];
        strip::Word word[4];
    } cases[] = {
        {"comments, spacing and case",
         "// a comment line\n"
         "/* a block\n   comment */ beef 1\t\ta0 // words 0-2\r\n"
         "\f" +
             Repeat("0 ", 507) + "/**/0\n  Ab  \n",
         {0, 1, 2, 511},
         {0xBEEF, 0x0001, 0x00A0, 0x00AB}},
        {"address marks, out of order",
         "@1ff f00d\n@000003 " + Repeat("0\n", 508) + "@0 BEEF\n@1 0001 00A0 // the last three\n",
         {0, 1, 2, 511},
         {0xBEEF, 0x0001, 0x00A0, 0xF00D}},
        {"two halves, the second first",
         "@100\n" + Repeat("0\n", 255) + "1234\n@0\n7\n" + Repeat("0\n", 255),
         {0, 255, 256, 511},
         {0x0007, 0x0000, 0x0000, 0x1234}},
        {"leading zeros", "00000001\n" + Repeat("0 ", 510) + "0000FFFF\n",
         {0, 1, 510, 511},
         {0x0001, 0x0000, 0x0000, 0xFFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        strip::Words words;
        const auto problems = memory::ReadReadmemh(c.text, words);
        EXPECT_TRUE(problems.empty()) << Describe(problems);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(words[c.address[k]], c.word[k]) << "address " << c.address[k];
            words[c.address[k]] = 0;
        }
        EXPECT_TRUE(std::all_of(words, words + 512, [](strip::Word w) { return w == 0; }));
    }
}

TEST(ReadmemhReader, FindsEachBrokenFilesOneProblem) {
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* fragment;
    } cases[] = {
        {"511 words", "// x\n" + Zeros(511), 0, "address 511 is never given"},
        {"500 words", "// x\n" + Zeros(500), 0, "addresses 500-511 are never given"},
        {"no words", "// only a comment\n", 0, "addresses 0-511 are never given"},
        {"513 words", "// x\n" + Zeros(513), 514, "address 512 is outside 0-511"},
        {"520 words", "// x\n" + Zeros(520), 514, "addresses 512-519 are outside 0-511"},
        {"a mark past the end", "// x\n" + Zeros(512) + "@200\n0000\n0000\n", 514, "'@200' is outside 0-511"},
        {"addresses 0-15 skipped", "@10\n" + Zeros(496), 0, "addresses 0-15 are never given"},
        {"a gap in the middle", Zeros(100) + "@65\n" + Zeros(411), 0, "address 100 is never given"},
        {"an address twice", Zeros(7) + "@5\n1234\n@7\n" + Zeros(505), 9, "address 5 is given twice, first at line 6"},
        {"sixteen addresses twice", Zeros(512) + "@0\n" + Zeros(16), 514,
         "addresses 0-15 are given twice, first from line 1"},
        {"a word of 17 bits", Zeros(3) + "10000\n" + Zeros(508), 4, "'10000' is wider than 16 bits"},
        {"32-bit words: one problem for the run", "// x\n" + Repeat("DEADBEEF\n", 512), 2,
         "'DEADBEEF' and 511 more words are wider than 16 bits (lines 2-513)"},
        {"a comma", Zeros(2) + "0000,\n" + Zeros(509), 3, "a comma between words"},
        {"a comma after every word: one problem", "// x\n" + Repeat("0000,\n", 512), 2,
         "commas between words (lines 2-513)"},
        {"commas between words on a line", "0000,0000,0000\n" + Zeros(509), 1, "commas between words"},
        {"a 0x prefix", "0x1F\n" + Zeros(511), 1, "'0x1F' has a 0x prefix"},
        {"an underscore", Zeros(9) + "00_1F\n" + Zeros(502), 10, "'00_1F' has an underscore"},
        {"an x digit", Zeros(1) + "00x1\n" + Zeros(510), 2, "'00x1' has an x or z digit"},
        {"z digits", Zeros(1) + "ZZZZ\n" + Zeros(510), 2, "'ZZZZ' has an x or z digit"},
        {"no newline after the last word", Zeros(511) + "0000", 512, "no newline after the last word"},
        {"no newline after the last word but spaces", Zeros(511) + "0000 \t", 512, "no newline after the last word"},
        {"a word that is not hex", Zeros(4) + "12g4\n" + Zeros(507), 5, "'12g4' is not a hex word"},
        {"a question mark", Zeros(4) + "12?4\n" + Zeros(507), 5, "'12?4' is not a hex word"},
        {"a lone slash", Zeros(4) + "/\n" + Zeros(507), 5, "'/' is not a hex word"},
        {"a comment never closed", Zeros(512) + "/* to the end\n", 513, "a /* comment is never closed"},
        {"a mark that is not hex", Zeros(3) + "@g\n" + Zeros(509), 4, "'@g' is not an address"},
        {"a mark without digits", Zeros(3) + "@\n" + Zeros(509), 4, "'@' is not an address"},
        {"a mark with a 0x prefix", Zeros(3) + "@0x3\n" + Zeros(509), 4, "'@0x3' has a 0x prefix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        strip::Words words;
        const auto problems = memory::ReadReadmemh(c.text, words);
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_NE(problems[0].what.find(c.fragment), std::string::npos) << problems[0].what;
    }
}

TEST(ReadmemhReader, KeepsReadingAfterAProblem) {
    const std::string text = "FFFF\n0x12\n0123\n" + Zeros(100) + "@50 ABCD\n" + Zeros(50) + "@1FE 1FFFF 00A5\n";
    strip::Words words;
    const auto problems = memory::ReadReadmemh(text, words);
    ASSERT_EQ(problems.size(), 4u) << Describe(problems);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].what, "'0x12' has a 0x prefix");
    EXPECT_EQ(problems[1].line, 104);
    EXPECT_EQ(problems[1].what, "addresses 80-102 are given twice, first from line 81");
    EXPECT_EQ(problems[2].line, 155);
    EXPECT_EQ(problems[2].what, "'1FFFF' is wider than 16 bits");
    EXPECT_EQ(problems[3].line, 0);
    EXPECT_EQ(problems[3].what, "addresses 131-509 are never given");
    EXPECT_EQ(words[0], 0xFFFF);
    EXPECT_EQ(words[1], 0x0012);
    EXPECT_EQ(words[2], 0x0123);
    EXPECT_EQ(words[80], 0xABCD);
    EXPECT_EQ(words[511], 0x00A5);
}

// Every cut of a good file is read within its bytes, and is a problem unless it is the whole file.
TEST(ReadmemhReader, EveryCutOfAGoodFileIsAProblem) {
    strip::Words words = {};
    for (int a = 0; a < 512; ++a) words[a] = static_cast<strip::Word>(a * 0x1111);
    const std::string text = memory::FormatReadmemh("cut \x01\xFF.bmp", words);
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const std::string cut = text.substr(0, size);  // its own buffer, so that reading past it is caught
        strip::Words read;
        const auto problems = memory::ReadReadmemh(cut, read);
        ASSERT_EQ(problems.empty(), size == text.size()) << size << "\n" << Describe(problems);
        for (const auto& p : problems) {
            ASSERT_TRUE(p.line >= 0 && p.line <= 514) << p.line;
            ASSERT_EQ(p.what.find('\n'), std::string::npos);
        }
    }
}

}  // namespace
