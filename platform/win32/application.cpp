/*
 * Holds the one application object and runs the program's message loop. The object is a global,
 * which takes its title from the executable's path and its icon from the resources. Run shows the
 * main form, if there is one, and hands messages to the window procedures until Terminate posts
 * the quit message.
 */
#include "platform/win32/native.h"

#include <commctrl.h>

#include "system/text.h"

namespace {

void LowerCaseByTheSystem(std::string& text) {
    if (!text.empty()) CharLowerA(&text[0]);
}

std::string ExecutablePath() {
    // Zeroed, so that a failed call gives an empty path.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication()
    : TComponent(nullptr), impl_(std::make_unique<Impl>()), title_(sys::ApplicationTitle(ExecutablePath(), LowerCaseByTheSystem)) {
    impl_->icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    // Registers the status bar's window class, among others, so it belongs before the first form
    // that creates one.
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

void TApplication::Run() {
    if (mainForm_) {
        // The show command the process was started with: maximized, minimized or normal.
        HWND window = platform::NativePart(*mainForm_).window;
        ShowWindow(window, SW_SHOWDEFAULT);
        UpdateWindow(window);
    }
    MSG message;
    // The result is 0 for the quit message and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Messages already posted are still handled before the loop sees the quit message.
void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::ShowException(const Exception& exception) {
    platform::ReleaseCanvases();
    const std::wstring text = platform::win32::WideFromSystemText(sys::WithFullStop(exception.Message()));
    const std::wstring caption = platform::win32::WideFromSystemText(title_);
    MessageBoxW(platform::win32::MainWindow(), text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
}

namespace platform::win32 {

HICON ApplicationIcon() { return NativePart(*Application).icon; }

}  // namespace platform::win32
