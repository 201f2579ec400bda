/*
 * Works the program's windows through the Win32 API: it finds them, gives them the messages that a
 * user's input would cause, and reads back texts, bounds and pixels. Callers know a window only as
 * a Window number, which H and W convert to and from HWND. Menu commands, key presses and button
 * presses are posted, so the caller goes on while the GUI thread handles them; texts are read and
 * set with sent messages, which wait for the answer. Windows appear some time after the action
 * that opens them, so they are looked for repeatedly with WaitUntil.
 */
#include "driver.h"

#include <windows.h>
#include <commctrl.h>

#include <thread>

namespace driver {

namespace {

HWND H(Window window) { return reinterpret_cast<HWND>(window); }
Window W(HWND window) { return reinterpret_cast<Window>(window); }

std::wstring Widen(UINT codePage, const std::string& text) {
    // Starts with one wide character for each byte and is then cut to the length returned: a kana
    // of three UTF-8 bytes becomes one. For empty text the call returns 0, and the result is
    // empty.
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                                                             wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::string Narrow(UINT codePage, const std::wstring& text) {
    // WideCharToMultiByte treats a length of 0 as an error.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // This call only measures, as one wide character can take several bytes; the second call fills
    // the string.
    const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string Utf8(const std::wstring& text) { return Narrow(CP_UTF8, text); }

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    // GetWindowText does not read controls of another process, but WM_GETTEXT does. Text beyond
    // 1023 characters is cut off.
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

// The name field of the file dialog: a combo box in the Explorer style, an edit in the old one.
HWND FileNameControl(HWND dialog) {
    for (int id : {0x47C, 0x480}) {
        if (HWND control = GetDlgItem(dialog, id)) return control;
    }
    return nullptr;
}

// A COLORREF has red in its lowest byte, a Colour has blue there: 0x00332211 becomes 0x112233.
Colour FromColorRef(COLORREF c) { return (Colour(GetRValue(c)) << 16) | (Colour(GetGValue(c)) << 8) | GetBValue(c); }

// The first visible window for which `matches` holds.
template <class Matches>
HWND FindTopLevel(Matches matches) {
    // EnumWindows takes a plain function, so its lambda cannot capture anything. What it needs
    // travels in this struct, through the LPARAM.
    struct Search {
        Matches& matches;
        HWND found;
    } search = {matches, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            // TRUE goes on to the next window; FALSE below ends the search, so the first match is
            // kept.
            if (!IsWindowVisible(window) || !s.matches(window)) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

HWND WaitForMainWindowOf(DWORD processId) {
    HWND found = nullptr;
    WaitUntil([&] {
        // The class alone is not enough, as another running copy of the program has a window of
        // the same class. The result is null if none shows before the wait runs out.
        found = FindTopLevel([&](HWND w) { return ProcessOf(w) == processId && ClassOf(w) == L"TForm"; });
        return found != nullptr;
    });
    return found;
}

HWND StatusBarOf(HWND mainWindow) { return FindWindowExW(mainWindow, nullptr, STATUSCLASSNAMEW, nullptr); }

}  // namespace

const bool kReadsTextsOfOtherProcesses = true;

// Windows always has one; Wine shows its windows on the X display it is given.
bool HasDisplay() {
    // Wine's ntdll exports wine_get_version, and that of Windows does not. Without a buffer,
    // GetEnvironmentVariableA returns the size it needs, or 0 if the variable is not set.
    const bool underWine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return !underWine || GetEnvironmentVariableA("DISPLAY", nullptr, 0) > 0;
}

Colour ButtonFace() { return FromColorRef(GetSysColor(COLOR_BTNFACE)); }

namespace {
// The thread that runs the message loop. It is set in SetUp, before RunWith starts the second
// thread that may read it.
DWORD guiThread = 0;
}  // namespace

// Records the calling thread, so it has to be called on the one that will run the message loop.
void AllowDrivingFromAnotherThread() { guiThread = GetCurrentThreadId(); }

// Goes to the thread and not to a window, because RunWith needs it when no main window has shown.
void EndMessageLoop() { PostThreadMessageW(guiThread, WM_QUIT, 0, 0); }

Window WaitForMainWindow() { return W(WaitForMainWindowOf(GetCurrentProcessId())); }

Window WaitForDialogOf(Window owner) {
    HWND found = nullptr;
    WaitUntil([&] {
        // Message boxes and the system's file dialogs share the class #32770, so this finds
        // either, as long as `owner` owns it.
        found = FindTopLevel([&](HWND w) { return GetWindow(w, GW_OWNER) == H(owner) && ClassOf(w) == L"#32770"; });
        return found != nullptr;
    });
    return W(found);
}

bool WaitUntilClosed(Window window) {
    return WaitUntil([&] { return !IsWindow(H(window)); });
}

bool IsEnabled(Window window) { return IsWindowEnabled(H(window)) != 0; }

void ChooseFileMenuItem(Window mainWindow, MenuItem item) {
    // The item is used as a position in the first menu, so the values of MenuItem have to follow
    // the order of its entries.
    const UINT id = GetMenuItemID(GetSubMenu(GetMenu(H(mainWindow)), 0), item);
    // A sent command would return only after the dialog it opens had closed, and the caller could
    // not answer that dialog.
    PostMessageW(H(mainWindow), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void PressAltFThen(Window mainWindow, char accessLetter) {
    // What Alt+F makes of the keystroke: the menu opens at the entry with the
    // access letter F. The menu then reads the next letter from the queue.
    PostMessageW(H(mainWindow), WM_SYSCOMMAND, SC_KEYMENU, 'f');
    // Gives the menu time to start its own message loop, which then takes the letter from the
    // queue.
    Sleep(300);
    PostMessageW(H(mainWindow), WM_CHAR, static_cast<WPARAM>(accessLetter | 0x20), 0);  // lower case
}

void PressCloseBox(Window window) { PostMessageW(H(window), WM_SYSCOMMAND, SC_CLOSE, 0); }

void ConfirmFileDialog(Window dialog, const std::string& name) {
    // Names are expected in the system's code page, while texts read from windows come back as
    // UTF-8. SystemText converts from one to the other.
    const std::wstring wide = Widen(CP_ACP, name);
    // Sent, so the name is in its field before the dialog gets the button press posted next.
    SendMessageW(FileNameControl(H(dialog)), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    PostMessageW(H(dialog), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(H(dialog), IDOK)));
}

void CancelDialog(Window dialog) {
    PostMessageW(H(dialog), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(H(dialog), IDCANCEL)));
}

std::string FileNameField(Window dialog) { return Utf8(TextOf(FileNameControl(H(dialog)))); }

std::optional<std::string> MessageBoxText(Window box) { return Utf8(TextOf(GetDlgItem(H(box), 0xFFFF))); }

void PressOk(Window box) {
    PostMessageW(H(box), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(H(box), IDOK)));
}

std::string Caption(Window window) { return Utf8(TextOf(H(window))); }

namespace {

std::vector<std::string> MenuTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        // The '&' in front of an access letter stays in the text.
        texts.push_back(Utf8(text));
    }
    return texts;
}

}  // namespace

std::vector<std::string> MenuBarTexts(Window mainWindow) { return MenuTexts(GetMenu(H(mainWindow))); }

std::vector<std::string> FileMenuTexts(Window mainWindow) {
    return MenuTexts(GetSubMenu(GetMenu(H(mainWindow)), 0));
}

std::string StatusText(Window mainWindow) {
    wchar_t text[256] = {};
    // The message carries no buffer size, so the status text has to be shorter than 256
    // characters. The pointer is valid only within this process, so the window has to belong to
    // it.
    SendMessageW(StatusBarOf(H(mainWindow)), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    return Utf8(text);
}

Rect StatusBarBounds(Window mainWindow) {
    RECT r = {0, 0, 0, 0};
    if (HWND status = StatusBarOf(H(mainWindow))) {
        GetWindowRect(status, &r);
        // A RECT is two points, so one call moves both corners from screen to client coordinates.
        // Without a status bar the rectangle stays all zero.
        MapWindowPoints(nullptr, H(mainWindow), reinterpret_cast<POINT*>(&r), 2);
    }
    return {r.left, r.top, r.right, r.bottom};
}

Rect ClientArea(Window mainWindow) {
    RECT client;
    GetClientRect(H(mainWindow), &client);
    return {client.left, client.top, client.right, client.bottom};
}

Rect WindowBounds(Window window) {
    RECT r;
    GetWindowRect(H(window), &r);
    return {r.left, r.top, r.right, r.bottom};
}

ScrollBars ScrollBarsShown(Window mainWindow) {
    const LONG style = GetWindowLongW(H(mainWindow), GWL_STYLE);
    return {(style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0};
}

void Resize(Window window, int width, int height) {
    // Width and height are those of the whole window, so frame and menu bar take their share
    // before the client area. The two zeros are ignored because of SWP_NOMOVE.
    SetWindowPos(H(window), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void MinimizeAndRestore(Window window) {
    ShowWindow(H(window), SW_MINIMIZE);
    ShowWindow(H(window), SW_RESTORE);
}

// Returns once the window's thread has taken the message, so a handler it was busy with has
// finished. Sent messages go ahead of posted ones, which may still be waiting.
void WaitForIdle(Window mainWindow) { SendMessageW(H(mainWindow), WM_NULL, 0, 0); }

std::vector<Colour> ClientPixels(Window mainWindow, const Rect& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info = {};
    // The negative height puts the top row first, so pixel 0 is the upper left corner. At 32 bits
    // a pixel, rows need no padding.
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(H(mainWindow));
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    std::vector<Colour> pixels(static_cast<std::size_t>(width * height));
    const auto* bgrx = static_cast<const unsigned char*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The four bytes are blue, green, red and one unused: 33 22 11 00 becomes 0x112233.
        pixels[i] = (Colour(bgrx[4 * i + 2]) << 16) | (Colour(bgrx[4 * i + 1]) << 8) | bgrx[4 * i];
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(H(mainWindow), screen);
    return pixels;
}

std::string UserPath(const std::string& path) {
    std::string withBackslashes = path;
    for (char& c : withBackslashes) {
        if (c == '/') c = '\\';
    }
    return withBackslashes;
}

// Wine shows the host's file system as drive Z:.
std::string HostPath(const std::string& path) { return "Z:" + UserPath(path); }

// Goes by way of UTF-16, as Windows has no direct conversion between two byte encodings.
std::string SystemText(const std::string& utf8) { return Narrow(CP_ACP, Widen(CP_UTF8, utf8)); }

// Also true for a folder.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool CopyExecutable(const std::string& from, const std::string& to) {
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

struct Process::Impl {
    // A null hProcess means that no program was started; Started and the destructor go by it.
    PROCESS_INFORMATION info = {};
};

Process::Process(const std::string& exe, const std::string& argument) : impl_(std::make_unique<Impl>()) {
    // The quotes keep a path with spaces together. The argument is not quoted, so one with spaces
    // would arrive as several.
    std::string command = "\"" + exe + "\" " + argument;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &impl_->info)) {
        impl_->info = {};
    }
}

Process::~Process() {
    if (!impl_->info.hProcess) return;
    // A wait of 0 only asks whether the program still runs. One left over from a test that stopped
    // early is ended here, so it does not outlive the test.
    if (WaitForSingleObject(impl_->info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(impl_->info.hProcess, 99);
    CloseHandle(impl_->info.hProcess);
    CloseHandle(impl_->info.hThread);
}

bool Process::Started() const { return impl_->info.hProcess != nullptr; }

long Process::ExitCode() {
    // Gives the program 20 seconds to end. -1 means that it still runs or was never started, since
    // waiting on a null handle fails.
    if (WaitForSingleObject(impl_->info.hProcess, 20000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(impl_->info.hProcess, &code);
    return static_cast<long>(code);
}

Window Process::WaitForMainWindow() { return W(WaitForMainWindowOf(impl_->info.dwProcessId)); }

Window Process::Box() {
    const DWORD id = impl_->info.dwProcessId;
    // Looks just once and gives 0 if no box is up, so a caller that expects one has to repeat the
    // call. It goes by process and not by owner, since a box shown at start-up may have no main
    // window behind it.
    return W(FindTopLevel([&](HWND w) { return ProcessOf(w) == id && ClassOf(w) == L"#32770"; }));
}

}  // namespace driver
