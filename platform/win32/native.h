#pragma once
// What the Win32 files of the window layer share: the native part of each
// class, over what the shared code reads of it, and text conversion.

#include <windows.h>

#include <string>

#include "platform/backend.h"

struct TApplication::Impl {
    HICON icon = nullptr;
};

struct TForm::Impl : platform::FormPart {
    HWND window = nullptr;
    TColor color = clBtnFace;
    HFONT font = nullptr;
    POINT scroll = {0, 0};  // how far the client area is scrolled
};

struct TMenuItem::Impl {
    UINT id;
    std::wstring caption;
    HMENU submenu = nullptr;  // made when the first item is added under this one
    HMENU parent = nullptr;   // the menu this item is in, once added
};

struct TMainMenu::Impl {
    HMENU bar = nullptr;
};

struct TStatusBar::Impl : platform::StatusBarPart {
    TForm* form = nullptr;
    HWND window = nullptr;
};

struct TCanvas::Impl : platform::CanvasPart {
    HDC dc = nullptr;  // of the form's window, held while the canvas draws
};

namespace platform::win32 {

// The main form's window, or none.
HWND MainWindow();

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
