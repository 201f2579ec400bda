/*
 * Drives the save command and compares the file it writes, byte for byte, with what
 * strip::FormatMif gives for the words and the comment the test expects. Files are written to and
 * read from a temporary folder, for the most part after RunWith has returned and the window is
 * closed. The expected words are worked out here from the pixels, independently of the program's
 * own conversion.
 */
#include <cstdlib>

#include "running_tolvane.h"
#include "strip/strip_mif.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;

// Makes FormatMif's text comparable with the bytes that ReadFile gives, line ends included.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

class SaveCommand : public RunningTolvane {
protected:
    fixture::TempDir dir;
    std::string Path(const std::string& name) { return driver::UserPath(dir / name); }
};

TEST_F(SaveCommand, BeforeAnyLoadWritesZeroWordsUnderAnEmptyComment) {
    RunWith([&](driver::Window window) {
        EXPECT_EQ(driver::ProposedName(window, driver::kSave), "");
        driver::Save(window, Path("out.mif"));
        EXPECT_EQ(driver::StatusText(window), "書き込み終了");
    });
    const strip::Words zero = {};
    const Bytes written = fixture::ReadFile(Path("out.mif"));
    EXPECT_EQ(written.size(), 7258u);
    EXPECT_EQ(written, Text(strip::FormatMif("", zero)));
    // With no bitmap to name, the comment line is still written: two hyphens, a space and the line
    // end, 5 bytes.
    EXPECT_EQ(Text("-- \r\n"), Bytes(written.begin(), written.begin() + 5));
}

TEST_F(SaveCommand, AfterALoadWritesItsMemoryImageNamingTheBmp) {
    Bytes pixels = fixture::AllOnes();
    // Puts one 0 into every third column, in changing rows: column 3 has it in row 3, column 18 in
    // row 18 % 16 = 2. Rows taken in reverse or columns out of place would change the words.
    for (int x = 0; x < 512; x += 3) fixture::SetPixel(pixels, x, x % 16, 0);
    const std::string bmp = Path("strip.bmp");
    fixture::WriteFile(bmp, fixture::StripFile(pixels));
    RunWith([&](driver::Window window) {
        driver::Load(window, bmp);
        driver::Save(window, Path("strip.mif"));
        EXPECT_EQ(driver::StatusText(window), "書き込み終了");
    });
    // Bit y of word x is 1 where pixel (x, y) of the drawing is 0.
    strip::Words words = {};
    for (int x = 0; x < 512; ++x) {
        for (int y = 0; y < 16; ++y) {
            // Column 18 has its 0 in row 2, so word 18 becomes 1 << 2 = 4. Column 1 has none, and
            // its word stays 0.
            if (fixture::PixelValue(pixels, x, y) == 0) words[x] = static_cast<strip::Word>(words[x] | (1u << y));
        }
    }
    // The comment is the path of the bitmap just as it was typed into the open dialog.
    EXPECT_EQ(fixture::ReadFile(Path("strip.mif")), Text(strip::FormatMif(bmp, words)));
}

TEST_F(SaveCommand, NameWithoutExtensionGetsMif) {
    RunWith([&](driver::Window window) { driver::Save(window, Path("typed")); });
    EXPECT_TRUE(driver::FileExists(Path("typed.mif")));
    EXPECT_FALSE(driver::FileExists(Path("typed")));
}

TEST_F(SaveCommand, ReplacesALongerFileWithoutAsking) {
    // 20000 bytes is more than the 7258 of the new file, so writing over the old one without
    // cutting it short would leave the wrong size.
    fixture::WriteFile(Path("out.mif"), Bytes(20000, 'x'));
    RunWith([&](driver::Window window) { driver::Save(window, Path("out.mif")); });
    EXPECT_EQ(fixture::ReadFile(Path("out.mif")).size(), 7258u);
}

TEST_F(SaveCommand, CancelledWritesNothingAndClearsTheStatusText) {
    const std::string bmp = Path("strip.bmp");
    fixture::WriteFile(bmp, fixture::StripFile(fixture::AllOnes()));
    RunWith([&](driver::Window window) {
        driver::Load(window, bmp);
        driver::Cancel(window, driver::kSave);
        EXPECT_EQ(driver::StatusText(window), "");
    });
    // The name that the save dialog proposes after this load, and so the one that a dialog taken
    // as confirmed would have written.
    EXPECT_FALSE(driver::FileExists(Path("strip.mif")));
}

TEST_F(SaveCommand, TwoSavesInARowProposeTheSamePathAndWriteEqualFiles) {
    Bytes first;
    RunWith([&](driver::Window window) {
        driver::Save(window, Path("one.mif"));
        // Read before the second save, so that a later change to one.mif could not hide a
        // difference.
        first = fixture::ReadFile(Path("one.mif"));
        const std::string proposed = driver::ProposedName(window, driver::kSave);
        EXPECT_NE(proposed.find("one.mif"), std::string::npos);
        driver::Save(window, Path("two.mif"));
    });
    EXPECT_EQ(fixture::ReadFile(Path("two.mif")), first);
}

TEST_F(SaveCommand, FailingWriteShowsNoCompletionMessage) {
    // A name that leads to a device on which every write fails, as on a full disk.
    const char* full = std::getenv("TOLVANE_FULL_DEVICE");
    // Stops the test before the null pointer is turned into a string for HostPath.
    ASSERT_NE(full, nullptr) << "TOLVANE_FULL_DEVICE names a link to /dev/full";
    RunWith([&](driver::Window window) {
        driver::Save(window, driver::HostPath(full));
        EXPECT_EQ(driver::StatusText(window), "");
    });
}

}  // namespace
