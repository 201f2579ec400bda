/*
 * Runs strip::WriteMifFile into a fresh temporary folder and compares the bytes it leaves. Many
 * checks rest on fixed offsets: a comment line of 5 bytes plus the source name, a header ending at
 * byte 84 plus the name's length, 512 rows of 14 bytes, and a 6-byte END line. Several tests also
 * pass the file to srec_cat where it is available, so a second reader confirms the words. The last
 * tests cover outputs that cannot be opened or written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "mif_reader.h"
#include "strip/strip_mif.h"
#include "strip_fixture.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using fixture::Bytes;
using fixture::ReadText;

// The guard has to come first, since the reader throws in a Windows build.
void ExpectSrecCatReads(const std::string& path, const strip::Words& words) {
    if (!fixture::SrecCatAvailable()) return;  // the native run reads the same bytes back
    EXPECT_EQ(fixture::ReadMifWithSrecCat(path, 16), std::vector<std::uint32_t>(std::begin(words), std::end(words)));
}

// dir_ must stay declared above path_, because members are initialised in that order and path_ is
// built from dir_.
class MifWriter : public testing::Test {
protected:
    fixture::TempDir dir_;
    const std::string path_ = dir_ / "out.mif";
    strip::Words words_ = {};
};

TEST_F(MifWriter, MatchesTheGoldenFileByteForByte) {
    // The values pass 0xFFFF at a = 65 (65 * 1009 + 165 = 65750), so later rows depend on the
    // narrowing cast.
    for (int a = 0; a < 512; ++a) words_[a] = static_cast<strip::Word>(a * 0x3F1 + 0xA5);
    ASSERT_TRUE(strip::WriteMifFile(path_, "C:\\strips\\font.bmp", words_));
    EXPECT_EQ(ReadText(path_), ReadText(TOLVANE_TEST_DATA "/golden.mif"));
    ExpectSrecCatReads(path_, words_);
}

TEST_F(MifWriter, EmptySourceNameAndZeroWordsGiveTheSmallestFile) {
    ASSERT_TRUE(strip::WriteMifFile(path_, "", words_));
    const std::string text = ReadText(path_);
    // 84 + 512 * 14 + 6 = 7258. The 521 line ends are the comment, 7 header lines, 512 rows and
    // END.
    EXPECT_EQ(text.size(), 7258u);
    EXPECT_EQ(text.substr(0, 5), "-- \r\n");
    EXPECT_EQ(text.substr(84, 14), "\t000 : 0000;\r\n");
    EXPECT_EQ(text.substr(7252 - 14), "\t1FF : 0000;\r\nEND;\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 521);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 521);
    ExpectSrecCatReads(path_, words_);
}

TEST_F(MifWriter, SourceNameIsWrittenByteForByte) {
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"percent signs", "C:\\100%\\%s%d.bmp"},
        {"Shift-JIS with a backslash-valued second byte", "C:\\\x95\x5C\\\x83\x5C\x83\x74\x83\x67.bmp"},
        {"UTF-8", "/home/ana/\xE8\xA1\xA8.bmp"},
    };
    // A name used as a printf format would lose its percent signs, and one converted between
    // encodings would change length.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(strip::WriteMifFile(path_, c.source, words_));
        const std::string text = ReadText(path_);
        EXPECT_EQ(text.size(), 7258 + c.source.size());
        EXPECT_EQ(text.substr(0, 5 + c.source.size()), "-- " + c.source + "\r\n");
    }
}

TEST_F(MifWriter, LineBreaksInTheSourceNameCannotSplitTheComment) {
    ASSERT_TRUE(strip::WriteMifFile(path_, "/tmp/a\r\nWIDTH=8;\n.bmp", words_));
    const std::string text = ReadText(path_);
    // Each CR or LF becomes one question mark, so the real header still starts on the second line.
    EXPECT_EQ(text.substr(0, 28), "-- /tmp/a??WIDTH=8;?.bmp\r\nWI");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 521);
    ExpectSrecCatReads(path_, words_);
}

TEST_F(MifWriter, WordsAreFourUpperCaseHexDigitsAtConsecutiveAddresses) {
    words_[0] = 0x0000;
    words_[1] = 0x00A5;
    words_[2] = 0xFFFF;
    words_[511] = 0xFFFF;
    ASSERT_TRUE(strip::WriteMifFile(path_, "s", words_));
    const std::string text = ReadText(path_);
    EXPECT_EQ(text.substr(85, 3 * 14), "\t000 : 0000;\r\n\t001 : 00A5;\r\n\t002 : FFFF;\r\n");
    // Spells a tab, "1FF : FFFF;", CR and LF; row 511 is address 1FF. The one-byte name moves the
    // rows to offset 85.
    const std::string last = "\x09\x31\x46\x46\x20\x3A\x20\x46\x46\x46\x46\x3B\x0D\x0A";
    EXPECT_EQ(text.substr(85 + 14 * 511, 14), last);
    ExpectSrecCatReads(path_, words_);
}

TEST_F(MifWriter, ReplacesALongerFileWhole) {
    // Without truncation the file would stay 20000 bytes long.
    fixture::WriteFile(path_, Bytes(20000, 'x'));
    ASSERT_TRUE(strip::WriteMifFile(path_, "", words_));
    EXPECT_EQ(fixture::ReadFile(path_).size(), 7258u);
}

TEST_F(MifWriter, OutputThatCannotBeOpenedCreatesAndChangesNothing) {
    EXPECT_FALSE(strip::WriteMifFile(dir_ / "no such folder/out.mif", "", words_));
    EXPECT_FALSE(strip::WriteMifFile(dir_.path(), "", words_));
    // Here a regular file stands where the path needs a folder.
    fixture::WriteFile(path_, Bytes{'k', 'e', 'e', 'p'});
    EXPECT_FALSE(strip::WriteMifFile(path_ + "/inside.mif", "", words_));
    EXPECT_EQ(fixture::ReadFile(path_), (Bytes{'k', 'e', 'e', 'p'}));
}

#ifndef _WIN32
TEST_F(MifWriter, ReadOnlyFileIsLeftUnchanged) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    fixture::WriteFile(path_, Bytes{'k', 'e', 'e', 'p'});
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    EXPECT_FALSE(strip::WriteMifFile(path_, "", words_));
    EXPECT_EQ(fixture::ReadFile(path_), (Bytes{'k', 'e', 'e', 'p'}));
}

TEST_F(MifWriter, FailingWriteIsReportedWithItsReason) {
    std::string whyNot;
    // /dev/full opens normally but fails writes with ENOSPC, so this reaches the write path rather
    // than the open path.
    EXPECT_FALSE(strip::WriteMifFile("/dev/full", "", words_, &whyNot));
    EXPECT_EQ(whyNot, std::strerror(ENOSPC));
}
#endif

}  // namespace
