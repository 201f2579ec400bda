/*
 * Finds windows by enumerating the desktop and works them with messages, so that the caller can be
 * on another thread. Commands that open a dialog are posted, because a sent one would not return
 * until the dialog had closed. Answer ties the steps together for Load, Save, Cancel and
 * ProposedName: choose the item, wait for the dialog, answer it, wait for it to go, then wait for
 * the window's thread. Waits share one time limit and report failure by null or false, so callers
 * have to check what they get.
 */
#include "window_driver.h"

#include <commctrl.h>

#include <thread>

namespace driver {

namespace {

// What the EnumWindows callbacks below are given through their LPARAM. The main window search
// reads only `processId` and the dialog search only `owner`; the other field is left at zero or
// null.
struct Search {
    DWORD processId;
    HWND owner;
    HWND found;
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The name field of the file dialog: a combo box in the Explorer style, an edit in the old one.
HWND FileNameControl(HWND dialog) {
    for (int id : {0x47C, 0x480}) {
        if (HWND control = GetDlgItem(dialog, id)) return control;
    }
    return nullptr;
}

}  // namespace

// The condition is tested before the clock, so one that already holds costs no sleep. It runs
// about every 20 ms and should be cheap and repeatable.
bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

HWND WaitForMainWindow(DWORD processId) {
    Search search = {processId, nullptr, nullptr};
    WaitUntil([&] {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(data);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                // TRUE goes on to the next window. The class test passes over dialogs and other
                // visible windows of the same process.
                if (process != s.processId || !IsWindowVisible(window) || ClassOf(window) != L"TForm") return TRUE;
                s.found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

HWND WaitForDialogOf(HWND owner) {
    Search search = {0, owner, nullptr};
    WaitUntil([&] {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(data);
                // Goes by the owner and not the process, so it works for a window of another
                // process too.
                if (GetWindow(window, GW_OWNER) != s.owner || !IsWindowVisible(window) || ClassOf(window) != L"#32770")
                    return TRUE;
                s.found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

bool WaitUntilClosed(HWND window) {
    return WaitUntil([&] { return !IsWindow(window); });
}

void ChooseFileMenuItem(HWND mainWindow, int index) {
    // The command id is looked up by position, so the order of the MenuItem values has to match
    // that of the menu.
    const UINT id = GetMenuItemID(GetSubMenu(GetMenu(mainWindow), 0), index);
    PostMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void PressAltFThen(HWND mainWindow, char accessLetter) {
    // What Alt+F makes of the keystroke: the menu opens at the entry with the
    // access letter F. The menu then reads the next letter from the queue.
    PostMessageW(mainWindow, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    // A fixed pause for the menu to open before the letter arrives.
    Sleep(300);
    // Setting bit 0x20 turns 'X' (0x58) into 'x' (0x78).
    PostMessageW(mainWindow, WM_CHAR, static_cast<WPARAM>(accessLetter | 0x20), 0);  // lower case
}

void ConfirmFileDialog(HWND dialog, const std::string& name) {
    const std::wstring wide = Widen(name);
    // Sent, not posted: the name is in the field before the OK below is handled, and `wide` has to
    // live only until the call returns.
    SendMessageW(FileNameControl(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

void CancelDialog(HWND dialog) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
}

std::wstring FileNameField(HWND dialog) { return WindowText(FileNameControl(dialog)); }

std::wstring MessageBoxText(HWND box) { return WindowText(GetDlgItem(box, 0xFFFF)); }

void PressOk(HWND box) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

std::wstring WindowText(HWND window) {
    wchar_t text[1024] = {};
    // WM_GETTEXT and not GetWindowText, which does not fetch the text of a control in another
    // process. Text beyond 1023 characters is cut off.
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring MenuText(HMENU menu, int index) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(index), text, 256, MF_BYPOSITION);
    return text;
}

HWND StatusBarOf(HWND mainWindow) { return FindWindowExW(mainWindow, nullptr, STATUSCLASSNAMEW, nullptr); }

std::wstring StatusText(HWND mainWindow) {
    wchar_t text[256] = {};
    // Windows does not carry the buffer of this message across processes, so the status text can
    // be read only from within the window's own process.
    SendMessageW(StatusBarOf(mainWindow), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

// WM_NULL does nothing, but the call returns only when the window's thread next takes messages. A
// dialog's own loop does that as well, so the dialog has to be gone first.
void WaitForIdle(HWND mainWindow) { SendMessageW(mainWindow, WM_NULL, 0, 0); }

std::vector<COLORREF> ClientPixels(HWND window, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info = {};
    // The negative height puts the top row first, and 32 bits per pixel leave no padding between
    // rows. With a width of 512, pixel (3, 1) is therefore at index 515.
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    std::vector<COLORREF> pixels(static_cast<std::size_t>(width * height));
    const auto* bgrx = static_cast<const unsigned char*>(bits);
    // The bytes lie in memory as blue, green, red and one unused, while RGB takes red first.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]);
    // A bitmap cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

namespace {

void Answer(HWND mainWindow, MenuItem item, const std::function<void(HWND dialog)>& answer) {
    ChooseFileMenuItem(mainWindow, item);
    HWND dialog = WaitForDialogOf(mainWindow);
    // No dialog came in time. The command is left unanswered, and it falls to the caller's checks
    // to notice.
    if (!dialog) return;
    answer(dialog);
    WaitUntilClosed(dialog);
    WaitForIdle(mainWindow);
}

}  // namespace

void Load(HWND mainWindow, const std::string& name) {
    Answer(mainWindow, kLoad, [&](HWND dialog) { ConfirmFileDialog(dialog, WithBackslashes(name)); });
}

void Save(HWND mainWindow, const std::string& name) {
    Answer(mainWindow, kSave, [&](HWND dialog) { ConfirmFileDialog(dialog, WithBackslashes(name)); });
}

void Cancel(HWND mainWindow, MenuItem item) { Answer(mainWindow, item, CancelDialog); }

std::wstring ProposedName(HWND mainWindow, MenuItem item) {
    std::wstring name;
    Answer(mainWindow, item, [&](HWND dialog) {
        // Read before the cancel, which destroys the field. The name stays empty if no dialog
        // appeared.
        name = FileNameField(dialog);
        CancelDialog(dialog);
    });
    return name;
}

std::string WithBackslashes(std::string path) {
    // Going byte by byte is sound in Shift-JIS too, where the second byte of a character is 0x40
    // or above and so never '/' (0x2F).
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

// Needs an absolute path: "/build/a.exe" becomes "Z:\build\a.exe".
std::string HostPath(const std::string& path) { return "Z:" + WithBackslashes(path); }

std::wstring Widen(const std::string& ansi) {
    // One wide character per byte is room enough, and the result is then cut to the length
    // converted: the two Shift-JIS bytes 95 5C give one character. An empty string converts to
    // nothing and stays empty.
    std::wstring wide(ansi.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

}  // namespace driver
