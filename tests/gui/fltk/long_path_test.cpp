// Paths longer than the fixed buffers of FLTK's own name helpers, typed into
// the native file dialog or reached in it: opened, or files that cannot be opened.
#include "running_tolvane.h"
#include "strip_fixture.h"
#include "temp_dir.h"

#include <filesystem>
#include <future>

// After GoogleTest: X11 defines None.
#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace {

// Runs `task` on the GUI thread and waits for it, as a user's action there.
template <class Task>
auto OnGuiThread(Task task) -> decltype(task()) {
    using Result = decltype(task());
    struct Posted {
        Task task;
        std::promise<Result> done;
    };
    auto* posted = new Posted{std::move(task), {}};
    std::future<Result> result = posted->done.get_future();
    Fl::awake(
        [](void* data) {
            auto* p = static_cast<Posted*>(data);
            p->done.set_value(p->task());
            delete p;
        },
        posted);
    return result.wait_for(driver::kPatience) == std::future_status::ready ? result.get() : Result{};
}

Fl_Browser* FileList(driver::Window dialog) {
    Fl_Window* window = fl_find(static_cast<::Window>(dialog));
    for (int i = 0; window && i < window->children(); ++i) {
        if (auto* list = dynamic_cast<Fl_Browser*>(window->child(i))) return list;
    }
    return nullptr;
}

// What a double click on the entry `text` of the dialog's list does.
bool DoubleClick(driver::Window dialog, const std::string& text) {
    return OnGuiThread([dialog, text] {
        Fl_Browser* list = FileList(dialog);
        for (int line = 1; list && line <= list->size(); ++line) {
            if (text != list->text(line)) continue;
            list->select(line);
            Fl::event_clicks(1);
            list->do_callback();
            Fl::event_clicks(0);
            return true;
        }
        return false;
    });
}

std::vector<std::string> Entries(driver::Window dialog) {
    return OnGuiThread([dialog] {
        std::vector<std::string> entries;
        Fl_Browser* list = FileList(dialog);
        for (int line = 1; list && line <= list->size(); ++line) entries.push_back(list->text(line));
        return entries;
    });
}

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
        ASSERT_TRUE(driver::WaitUntil([&] { return Entries(dialog) == std::vector<std::string>{"../", "inside.bmp"}; }));
        ASSERT_TRUE(DoubleClick(dialog, "../"));
        EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"../", step + "/"}));
        driver::CancelDialog(dialog);
        driver::WaitUntilClosed(dialog);
        EXPECT_EQ(driver::StatusText(window), "");
    });
}

}  // namespace
