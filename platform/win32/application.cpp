#include "platform/win32/native.h"

#include <commctrl.h>

#include "platform/text.h"

struct TApplication::Impl {
    HICON icon = nullptr;
};

namespace {

std::size_t CharacterLength(const std::string& s, std::size_t i) {
    return (IsDBCSLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// Walks characters, not bytes: the second byte of a double-byte character may
// have the value of a backslash.
std::string TitleFromExecutablePath(const std::string& path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); i += CharacterLength(path, i)) {
        if (path[i] == '\\' || path[i] == '/') start = i + 1;
    }
    std::string title;
    for (std::size_t i = start; i < path.size() && path[i] != '.';) {
        const std::size_t length = CharacterLength(path, i);
        title.append(path, i, length);
        i += length;
    }
    if (!title.empty()) CharLowerA(&title[CharacterLength(title, 0)]);
    return title;
}

std::string ExecutablePath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication()
    : TComponent(nullptr), impl_(std::make_unique<Impl>()), title_(TitleFromExecutablePath(ExecutablePath())) {
    impl_->icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

void TApplication::Run() {
    if (mainForm_) {
        // The show command the process was started with: maximized, minimized or normal.
        ShowWindow(mainForm_->impl().window, SW_SHOWDEFAULT);
        UpdateWindow(mainForm_->impl().window);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::ShowException(const Exception& exception) {
    platform::ReleaseCanvases();
    const std::wstring text = platform::win32::WideFromSystemText(platform::WithFullStop(exception.Message()));
    const std::wstring caption = platform::win32::WideFromSystemText(title_);
    MessageBoxW(platform::win32::MainWindow(), text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
}

namespace platform::win32 {

HWND MainWindow() {
    TForm* form = Application->MainForm();
    return form ? form->impl().window : nullptr;
}

HICON ApplicationIcon() { return Application->impl().icon; }

}  // namespace platform::win32
