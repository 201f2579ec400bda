// Paths longer than the fixed buffers of FLTK's own name helpers, typed into
// the native file dialog or reached in it: opened, or files that cannot be opened.
#include <filesystem>

#include "file_dialog.h"
#include "running_tolvane.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

class LongPath : public RunningTolvane {
protected:
    fixture::TempDir dir;
};

TEST_F(LongPath, ATypedPathOfAnyLengthIsAFileThatCannotBeOpened) {
    const std::string strip = dir / "strip.bmp";
    fixture::WriteFile(strip, fixture::StripFile(fixture::AllOnes()));
    RunWith([&](driver::Window window) {
        // One byte past a 2,048-byte buffer, far past it, and past any path the system takes.
        for (const std::size_t length : {2048u, 2100u, 5000u}) {
            SCOPED_TRACE(length);
            driver::Load(window, "/" + std::string(length, 'a') + "/");
            EXPECT_EQ(driver::StatusText(window), "");
            driver::Save(window, "/" + std::string(length, 'a'));
            EXPECT_EQ(driver::StatusText(window), "");
        }
        driver::Load(window, strip);
        EXPECT_EQ(driver::StatusText(window), "読み込み終了");
    });
}

TEST_F(LongPath, GoingUpFromAFolderWithALongPathOpensItsParent) {
    std::string folder = dir.path();
    const std::string step(200, 'd');
    while (folder.size() <= 2200) folder += "/" + step;
    std::filesystem::create_directories(folder);
    fixture::WriteFile(folder + "/inside.bmp", fixture::StripFile(fixture::AllOnes()));
    RunWith([&](driver::Window window) {
        driver::ChooseFileMenuItem(window, driver::kLoad);
        const driver::Window dialog = driver::WaitForDialogOf(window);
        ASSERT_NE(dialog, 0u);
        driver::ConfirmFileDialog(dialog, folder);
        ASSERT_TRUE(driver::WaitUntil(
            [&] { return file_dialog::Entries(dialog) == std::vector<std::string>{"../", "inside.bmp"}; }));
        ASSERT_TRUE(file_dialog::DoubleClick(dialog, "../"));
        EXPECT_EQ(file_dialog::Entries(dialog), (std::vector<std::string>{"../", step + "/"}));
        driver::CancelDialog(dialog);
        driver::WaitUntilClosed(dialog);
        EXPECT_EQ(driver::StatusText(window), "");
    });
}

}  // namespace
