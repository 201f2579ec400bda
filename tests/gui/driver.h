#pragma once
// Works a Tolvane window as a user does, from another thread or process, and
// reads back what the user sees. One implementation per window system, in
// win32/ and fltk/; texts come and go as UTF-8.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace driver {

constexpr auto kPatience = std::chrono::seconds(20);

// Polls `done` until it holds; false if it never does within kPatience.
bool WaitUntil(const std::function<bool()>& done);

// A top-level window: its HWND on Windows, its X window id on X11; 0 for none.
using Window = std::uintptr_t;

// Right and bottom exclusive.
struct Rect {
    int left, top, right, bottom;
};

// 0xRRGGBB.
using Colour = std::uint32_t;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
// The system's button-face colour, which the form is painted in.
Colour ButtonFace();

// Whether windows can be shown here at all.
bool HasDisplay();

// Lets a second thread of this process work its windows; call it on the GUI
// thread before the application runs.
void AllowDrivingFromAnotherThread();

// Ends this process's message loop from the driving thread, when there is no
// window left to close.
void EndMessageLoop();

// The visible main window of this process, waited for.
Window WaitForMainWindow();
// A dialog or message box that `owner` waits for, waited for.
Window WaitForDialogOf(Window owner);
bool WaitUntilClosed(Window window);
// False while a modal dialog or box of the program keeps it from input.
bool IsEnabled(Window window);

enum MenuItem { kLoad = 0, kSave = 1, kExit = 2 };
// Chooses the item under the menu bar's first entry, as a click does.
void ChooseFileMenuItem(Window mainWindow, MenuItem item);
// The same by keystrokes, Alt+F and the item's access letter; works on a
// window of another process too.
void PressAltFThen(Window mainWindow, char accessLetter);
// What the close box does.
void PressCloseBox(Window window);

// Types `name` into a file dialog's name field and presses its OK button.
void ConfirmFileDialog(Window dialog, const std::string& name);
void CancelDialog(Window dialog);
std::string FileNameField(Window dialog);

// The text a message box shows; empty where the window system keeps the texts
// of another process to itself (kReadsTextsOfOtherProcesses).
std::optional<std::string> MessageBoxText(Window box);
extern const bool kReadsTextsOfOtherProcesses;
// Presses the box's OK button; works on a box of another process too.
void PressOk(Window box);

std::string Caption(Window window);
// The texts of the menu bar's entries, and of the items under the first one.
std::vector<std::string> MenuBarTexts(Window mainWindow);
std::vector<std::string> FileMenuTexts(Window mainWindow);

// The status bar's text as it is drawn, and where the bar is, in client coordinates.
std::string StatusText(Window mainWindow);
Rect StatusBarBounds(Window mainWindow);
// The client area: below the menu bar, inside the frame.
Rect ClientArea(Window mainWindow);
// On the screen, frame included where there is one.
Rect WindowBounds(Window window);

struct ScrollBars {
    bool horizontal, vertical;
};
ScrollBars ScrollBarsShown(Window mainWindow);
// The whole window's size, frame included where there is one.
void Resize(Window window, int width, int height);
void MinimizeAndRestore(Window window);

// Waits until the window's thread has finished what it was asked to do.
void WaitForIdle(Window mainWindow);

// The colours shown in a rectangle of the client area, row by row, read from the screen.
std::vector<Colour> ClientPixels(Window mainWindow, const Rect& area);

// The commands as a user runs them: choose the item, answer its dialog, wait
// until the command is done.
void Load(Window mainWindow, const std::string& name);
void Save(Window mainWindow, const std::string& name);
void Cancel(Window mainWindow, MenuItem item);
// The name that the command's dialog proposes; the dialog is then cancelled.
std::string ProposedName(Window mainWindow, MenuItem item);

// A path of this process's file system as a user types it.
std::string UserPath(const std::string& path);
// A path of the host, where the build is, as the program sees it.
std::string HostPath(const std::string& path);
// A text in the system code page, in which the program holds names and messages.
std::string SystemText(const std::string& utf8);

bool FileExists(const std::string& path);
bool CopyExecutable(const std::string& from, const std::string& to);

// Another process, ended when this goes if it has not ended by itself.
class Process {
public:
    explicit Process(const std::string& exe, const std::string& argument = "");
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const;
    // The exit code, or -1 if it does not end in time.
    long ExitCode();
    Window WaitForMainWindow();
    // A dialog or message box that the process shows now, or 0.
    Window Box();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace driver
