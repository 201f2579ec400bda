// The commands as a user runs them, on any window system.
#include <thread>

#include "driver.h"

namespace driver {

namespace {

// `answer` has to confirm or cancel the dialog itself, or WaitUntilClosed runs out its patience.
// It runs before this returns, so callers may capture their locals by reference.
void Answer(Window mainWindow, MenuItem item, const std::function<void(Window dialog)>& answer) {
    ChooseFileMenuItem(mainWindow, item);
    const Window dialog = WaitForDialogOf(mainWindow);
    // `answer` has not run then, and ProposedName gives an empty name.
    if (!dialog) return;
    answer(dialog);
    WaitUntilClosed(dialog);
    // A closed dialog does not mean that the command behind it has finished.
    WaitForIdle(mainWindow);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        // Checked after `done`, so the condition is tried at least once.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void Load(Window mainWindow, const std::string& name) {
    Answer(mainWindow, kLoad, [&](Window dialog) { ConfirmFileDialog(dialog, UserPath(name)); });
}

void Save(Window mainWindow, const std::string& name) {
    Answer(mainWindow, kSave, [&](Window dialog) { ConfirmFileDialog(dialog, UserPath(name)); });
}

void Cancel(Window mainWindow, MenuItem item) { Answer(mainWindow, item, CancelDialog); }

std::string ProposedName(Window mainWindow, MenuItem item) {
    std::string name;
    Answer(mainWindow, item, [&](Window dialog) {
        name = FileNameField(dialog);
        CancelDialog(dialog);
    });
    return name;
}

}  // namespace driver
