/*
 * Drives the save command through its file dialog and then compares the bytes on disk with text
 * that the test formats itself from the expected words. Each test works in its own temporary
 * directory. Files are mostly read after RunWith has returned, when the window is closed; a read
 * inside it relies on driver::Save waiting for the command to finish.
 */
#include <cstdlib>

#include "mif/mif_writer.h"
#include "running_tolvane.h"
#include "strip/column_words.h"
#include "strip/strip_file.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class SaveCommand : public RunningTolvane {
protected:
    fixture::TempDir dir;
    // Backslashes are put in here so that the path a test compares with is the same string that
    // the driver types into the dialog.
    std::string Path(const std::string& name) { return driver::WithBackslashes(dir / name); }
};

TEST_F(SaveCommand, BeforeAnyLoadWritesZeroWordsUnderAnEmptyComment) {
    RunWith([&](HWND window) {
        EXPECT_EQ(driver::ProposedName(window, driver::kSave), L"");
        driver::Save(window, Path("out.mif"));
        EXPECT_EQ(driver::StatusText(window), L"書き込み終了");
    });
    const strip::Words zero = {};
    const Bytes written = fixture::ReadFile(Path("out.mif"));
    EXPECT_EQ(written.size(), 7258u);
    EXPECT_EQ(written, Text(mif::FormatMif("", zero)));
    // An empty name leaves "-- " and the line end: three characters plus CR and LF, five bytes.
    EXPECT_EQ(Text("-- \r\n"), Bytes(written.begin(), written.begin() + 5));
}

TEST_F(SaveCommand, AfterALoadWritesItsMemoryImageNamingTheBmp) {
    Bytes pixels = fixture::AllOnes();
    // One pixel in every third column is cleared, in row x % 16: column 3 in row 3, column 15 in
    // row 15, column 18 in row 2. Every row gets some, so a swapped or mirrored axis changes the
    // result.
    for (int x = 0; x < 512; x += 3) fixture::SetPixel(pixels, x, x % 16, 0);
    const std::string bmp = Path("strip.bmp");
    fixture::WriteFile(bmp, fixture::StripFile(pixels));
    RunWith([&](HWND window) {
        driver::Load(window, bmp);
        driver::Save(window, Path("strip.mif"));
        EXPECT_EQ(driver::StatusText(window), L"書き込み終了");
    });
    // The expected words come from the same conversion functions, called directly. The test
    // therefore checks that the command joins them up properly, not that the conversion itself is
    // right.
    strip::Words stripWords = {}, columnWords = {};
    ASSERT_TRUE(strip::LoadStripFile(bmp, stripWords));
    strip::BuildColumnWords(stripWords, columnWords);
    EXPECT_EQ(fixture::ReadFile(Path("strip.mif")), Text(mif::FormatMif(bmp, columnWords)));
}

TEST_F(SaveCommand, NameWithoutExtensionGetsMif) {
    RunWith([&](HWND window) { driver::Save(window, Path("typed")); });
    EXPECT_TRUE(Exists(Path("typed.mif")));
    // Guards against a second file left under the name as typed.
    EXPECT_FALSE(Exists(Path("typed")));
}

TEST_F(SaveCommand, ReplacesALongerFileWithoutAsking) {
    // Longer than the 7258 bytes to be written: if the old contents were not cut off, the size
    // would stay 20000.
    fixture::WriteFile(Path("out.mif"), Bytes(20000, 'x'));
    RunWith([&](HWND window) { driver::Save(window, Path("out.mif")); });
    EXPECT_EQ(fixture::ReadFile(Path("out.mif")).size(), 7258u);
}

TEST_F(SaveCommand, CancelledWritesNothingAndClearsTheStatusText) {
    const std::string bmp = Path("strip.bmp");
    fixture::WriteFile(bmp, fixture::StripFile(fixture::AllOnes()));
    RunWith([&](HWND window) {
        // The load comes first so that the memory and the status text are no longer in their
        // initial state when the save is cancelled.
        driver::Load(window, bmp);
        driver::Cancel(window, driver::kSave);
        EXPECT_EQ(driver::StatusText(window), L"");
    });
    EXPECT_FALSE(Exists(Path("strip.mif")));
}

TEST_F(SaveCommand, OutputThatCannotBeOpenedIsLeftAloneWithAnEmptyStatusText) {
    const Bytes before = Text("held by another program");
    fixture::WriteFile(Path("held.mif"), before);
    // Opened with no sharing, as another program may hold it.
    HANDLE held = CreateFileA(Path("held.mif").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RunWith([&](HWND window) {
        driver::Save(window, Path("held.mif"));
        EXPECT_EQ(driver::StatusText(window), L"");
    });
    // Has to come before the read below, since the handle shares the file with nobody, this test
    // included.
    CloseHandle(held);
    EXPECT_EQ(fixture::ReadFile(Path("held.mif")), before);
}

TEST_F(SaveCommand, TwoSavesInARowProposeTheSamePathAndWriteEqualFiles) {
    Bytes first;
    RunWith([&](HWND window) {
        driver::Save(window, Path("one.mif"));
        // Can be read between the two saves because Save returns only after the command is done.
        first = fixture::ReadFile(Path("one.mif"));
        const std::wstring proposed = driver::ProposedName(window, driver::kSave);
        // Looks for the file name only, so it does not matter how much of the folder the dialog
        // shows in front of it.
        EXPECT_NE(proposed.find(L"one.mif"), std::wstring::npos);
        driver::Save(window, Path("two.mif"));
    });
    EXPECT_EQ(fixture::ReadFile(Path("two.mif")), first);
}

TEST_F(SaveCommand, FailingWriteShowsNoCompletionMessage) {
    // A name that leads to a device on which every write fails, as on a full disk.
    const char* full = std::getenv("TOLVANE_FULL_DEVICE");
    ASSERT_NE(full, nullptr) << "TOLVANE_FULL_DEVICE names a link to /dev/full";
    RunWith([&](HWND window) {
        // The device can be opened but refuses every write, so this reaches the failure after
        // opening, unlike the held file above.
        driver::Save(window, driver::HostPath(full));
        EXPECT_EQ(driver::StatusText(window), L"");
    });
}

}  // namespace
