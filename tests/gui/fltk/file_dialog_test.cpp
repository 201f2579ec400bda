// The native file dialog as Linux users know one: it shows where it is,
// takes "~" for a home folder, keeps dot-files out of the way, and speaks
// Japanese like the rest of the window.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "file_dialog.h"
#include "running_tolvane.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

using Names = std::vector<std::string>;

class FileDialog : public RunningTolvane {
protected:
    fixture::TempDir dir;

    // Opens the command's dialog and answers it with `typed`, a folder it stays in.
    driver::Window OpenIn(driver::Window window, driver::MenuItem item, const std::string& typed) {
        driver::ChooseFileMenuItem(window, item);
        const driver::Window dialog = driver::WaitForDialogOf(window);
        if (dialog) driver::ConfirmFileDialog(dialog, typed);
        driver::WaitUntil([&] { return file_dialog::Folder(dialog) == dir.path(); });
        return dialog;
    }
};

TEST_F(FileDialog, ShowsItsFolderAndJapaneseButtons) {
    std::filesystem::create_directories(dir / "sub");
    RunWith([&](driver::Window window) {
        for (const auto& [item, confirm] : {std::pair{driver::kLoad, "開く"}, std::pair{driver::kSave, "保存"}}) {
            const driver::Window dialog = OpenIn(window, item, dir.path() + "/sub/..");
            ASSERT_NE(dialog, 0u);
            EXPECT_EQ(file_dialog::Folder(dialog), dir.path());
            EXPECT_EQ(file_dialog::Buttons(dialog), (Names{confirm, "キャンセル"}));
            driver::CancelDialog(dialog);
            driver::WaitUntilClosed(dialog);
        }
    });
}

TEST_F(FileDialog, ListsDotFilesOnlyWhileTheTypedNameStartsWithADot) {
    for (const char* name : {"shown.bmp", ".hidden.bmp"}) fixture::WriteFile(dir / name, {});
    std::filesystem::create_directories(dir / ".config");
    std::filesystem::create_directories(dir / "fonts");
    RunWith([&](driver::Window window) {
        const driver::Window dialog = OpenIn(window, driver::kLoad, dir.path());
        ASSERT_NE(dialog, 0u);
        EXPECT_EQ(file_dialog::Entries(dialog), (Names{"../", "fonts/", "shown.bmp"}));
        file_dialog::Type(dialog, ".h");
        EXPECT_EQ(file_dialog::Entries(dialog), (Names{"../", ".config/", "fonts/", ".hidden.bmp", "shown.bmp"}));
        file_dialog::Type(dialog, "s");
        EXPECT_EQ(file_dialog::Entries(dialog), (Names{"../", "fonts/", "shown.bmp"}));
    });
}

TEST_F(FileDialog, ExpandsATildeToAHomeFolder) {
    const std::string strip = dir / "strip.bmp";
    fixture::WriteFile(strip, fixture::StripFile(fixture::AllOnes()));
    ASSERT_EQ(::setenv("HOME", dir.path().c_str(), 1), 0);
    const passwd* me = ::getpwuid(::getuid());
    ASSERT_NE(me, nullptr);
    const std::string myName = me->pw_name, myHome = me->pw_dir;
    RunWith([&](driver::Window window) {
        driver::Load(window, "~/strip.bmp");
        EXPECT_EQ(driver::StatusText(window), "読み込み終了");
        EXPECT_EQ(Form1->OpenDialog1->FileName(), strip);

        driver::Load(window, "~" + myName + "/no such strip.bmp");
        EXPECT_EQ(Form1->OpenDialog1->FileName(), myHome + "/no such strip.bmp");
        // No such user: the name stays as typed, in the folder shown, the last one's.
        driver::Load(window, "~no-such-user-here/x.bmp");
        EXPECT_EQ(Form1->OpenDialog1->FileName(), myHome + "/~no-such-user-here/x.bmp");
    });
}

}  // namespace
