#pragma once
// What the Win32 files of the window layer share: the native parts of forms
// and text conversion.

#include <windows.h>

#include <string>

#include "platform/controls.h"
#include "platform/dispatch.h"
#include "platform/forms.h"
#include "platform/menus.h"

struct TForm::Impl {
    HWND window = nullptr;
    TColor color = clBtnFace;
    HFONT font = nullptr;
    POINT scroll = {0, 0};  // how far the client area is scrolled
    TStatusBar* statusBar = nullptr;
};

struct TMainMenu::Impl {
    HMENU bar = nullptr;
};

struct TStatusBar::Impl {
    TForm* form;
    HWND window = nullptr;
    int height = 19;
};

struct TCanvas::Impl {
    TForm* form = nullptr;
    TBounds bounds = {0, 0, 0, 0};
    HDC dc = nullptr;  // of the form's window, held while the canvas draws
};

namespace platform {
using NativeWindow = HWND;
// The main form's window, or none.
NativeWindow MainWindow();
}  // namespace platform

namespace platform::win32 {

// The program's own texts are Shift-JIS whatever the system's code page.
std::wstring WideFromUiText(const std::string& text);
// File names and messages are bytes of the ANSI code page.
std::wstring WideFromSystemText(const std::string& text);
std::string SystemTextFromWide(const std::wstring& text);

COLORREF ColorRef(TColor color);

// A length of the layout, made for 96 dpi, at the system's dpi, as the form
// designer's scaling gives it; the preview's pixels themselves are not scaled.
int Scaled(int designed);

// The menu item a WM_COMMAND names, or null.
TMenuItem* MenuItemWithId(UINT id);

// Moves the status bar of `form` to the bottom of its client area.
void AlignStatusBar(TForm& form);

HICON ApplicationIcon();

}  // namespace platform::win32
