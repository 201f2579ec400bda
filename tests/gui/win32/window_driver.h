#pragma once
// Works a Tolvane window as a user does, from another thread or process, and
// reads back what the user sees.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace driver {

constexpr auto kPatience = std::chrono::seconds(20);

// Polls `done` until it holds; false if it never does within kPatience.
bool WaitUntil(const std::function<bool()>& done);

// The visible main window of a process, waited for.
HWND WaitForMainWindow(DWORD processId);
// A dialog or message box that `owner` is disabled for, waited for.
HWND WaitForDialogOf(HWND owner);
// Waits until `window` is gone.
bool WaitUntilClosed(HWND window);

// Chooses the item at `index` under the menu bar's first entry, as a click does.
void ChooseFileMenuItem(HWND mainWindow, int index);
enum MenuItem { kLoad = 0, kSave = 1, kExit = 2 };
// The same by keystrokes, Alt+F and the item's access letter; works on a window
// of another process too.
void PressAltFThen(HWND mainWindow, char accessLetter);

// Types `name` into a file dialog's name field and presses its OK button.
void ConfirmFileDialog(HWND dialog, const std::string& name);
void CancelDialog(HWND dialog);
std::wstring FileNameField(HWND dialog);

// The text a message box shows, and pressing its OK button.
std::wstring MessageBoxText(HWND box);
void PressOk(HWND box);

std::wstring WindowText(HWND window);
std::wstring MenuText(HMENU menu, int index);

// The status bar's text as drawn: the text of its one part.
std::wstring StatusText(HWND mainWindow);
HWND StatusBarOf(HWND mainWindow);

// Waits until the window's thread has finished the command it is running.
void WaitForIdle(HWND mainWindow);

// The colours shown in a rectangle of the client area, row by row.
std::vector<COLORREF> ClientPixels(HWND window, const RECT& area);

// The commands as a user runs them: choose the item, answer its dialog, wait
// until the command is done.
void Load(HWND mainWindow, const std::string& name);
void Save(HWND mainWindow, const std::string& name);
void Cancel(HWND mainWindow, MenuItem item);
// The name that the command's dialog proposes; the dialog is then cancelled.
std::wstring ProposedName(HWND mainWindow, MenuItem item);

// A path of this process's file system with backslashes, as a user types it.
std::string WithBackslashes(std::string path);
// A path of the host, where the build is, as Wine's Z: drive shows it.
std::string HostPath(const std::string& path);
std::wstring Widen(const std::string& ansi);

}  // namespace driver
