/*
 * Runs the real application in the test's own process, with the event loop on the test's thread
 * and the user's steps on a second one, and returns from RunWith only when both are done.
 */
#include "running_tolvane.h"

#include <thread>

void RunningTolvane::SetUp() {
    // The application keeps its main form for the rest of the process.
    ASSERT_EQ(Application->MainForm(), nullptr) << "run one test per process, as ctest does";
    driver::AllowDrivingFromAnotherThread();
    Application->Initialize();
    Application->CreateForm(Form1);
}

void RunningTolvane::RunWith(const std::function<void(driver::Window mainWindow)>& user) {
    std::thread thread([&] {
        const driver::Window mainWindow = driver::WaitForMainWindow();
        if (!mainWindow) {
            ADD_FAILURE() << "the main window never showed";
            // Without this, Run would go on with no one left to close the window, and the join
            // would not be reached.
            driver::EndMessageLoop();
            return;
        }
        user(mainWindow);
        // An open dialog keeps the main window disabled, and cancelling one can reveal another, so
        // up to three are cancelled before the window is closed.
        for (int attempt = 0; attempt < 3 && !driver::IsEnabled(mainWindow); ++attempt) {
            if (const driver::Window dialog = driver::WaitForDialogOf(mainWindow)) driver::CancelDialog(dialog);
            driver::WaitUntil([&] { return driver::IsEnabled(mainWindow); });
        }
        driver::PressCloseBox(mainWindow);
    });
    Application->Run();
    thread.join();
}
