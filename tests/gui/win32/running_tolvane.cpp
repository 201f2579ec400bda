/*
 * Runs the real form and its message loop on the test's thread while a second thread plays the
 * user. The split is needed because the driver's waits would otherwise block the very loop that
 * has to answer them. SetUp has to create the form before RunWith enters the loop.
 */
#include "running_tolvane.h"

#include <thread>

void RunningTolvane::SetUp() {
    // The application keeps its main form for the rest of the process.
    ASSERT_EQ(Application->MainForm(), nullptr) << "run one test per process, as ctest does";
    Application->Initialize();
    Application->CreateForm(Form1);
}

void RunningTolvane::RunWith(const std::function<void(HWND mainWindow)>& user) {
    const DWORD guiThread = GetCurrentThreadId();
    std::thread thread([&] {
        HWND mainWindow = driver::WaitForMainWindow(GetCurrentProcessId());
        if (!mainWindow) {
            ADD_FAILURE() << "the main window never showed";
            // With no window to close, only a quit message posted to the thread makes Run return,
            // so that join is reached.
            PostThreadMessageW(guiThread, WM_QUIT, 0, 0);
            return;
        }
        user(mainWindow);
        // A disabled main window means that a dialog is still open over it; up to three in a row
        // are cancelled before the close.
        for (int attempt = 0; attempt < 3 && !IsWindowEnabled(mainWindow); ++attempt) {
            if (HWND dialog = driver::WaitForDialogOf(mainWindow)) driver::CancelDialog(dialog);
            driver::WaitUntil([&] { return IsWindowEnabled(mainWindow) != 0; });
        }
        PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    });
    Application->Run();
    thread.join();
}
