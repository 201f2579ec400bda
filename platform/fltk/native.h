#pragma once
// What the FLTK files of the window layer share: the native part of each
// class, over what the shared code reads of it, and text conversion.

#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::fltk {

// The top-level window of a form: single-buffered, so that pixels set on it
// outside draw() show at once and are wiped by the next expose.
class FormWindow : public Fl_Window {
public:
    FormWindow(TForm& form);
    void resize(int x, int y, int w, int h) override;
    // Lays out the menu bar, the status bar and the scroll bars for the current size.
    void Arrange();

    TForm& form;
    Fl_Menu_Bar menuBar;
    Fl_Scrollbar horizontal;
    Fl_Scrollbar vertical;
};

// The program's own texts are Shift-JIS; FLTK shows UTF-8.
std::string Utf8FromUiText(const std::string& text);

Fl_Color FlColor(TColor color);

// Where the client area starts: below the menu bar, when there is one.
int ClientTop(const TForm& form);

// The main form's window, or none.
FormWindow* MainWindow();

// Rebuilds the menu bar of the form that shows `menu`, after a change to its items.
void Rebuild(TMainMenu& menu);

}  // namespace platform::fltk

struct TApplication::Impl {
    bool terminated = false;
};

struct TForm::Impl : platform::FormPart {
    platform::fltk::FormWindow* window = nullptr;
    TMainMenu* menu = nullptr;
    int scrollX = 0, scrollY = 0;
    TBounds designed = {0, 0, 0, 0};  // the whole window, frame included
};

struct TMenuItem::Impl {
    std::string caption;  // UTF-8
    std::vector<TMenuItem*> items;
    TMenuItem* parent = nullptr;
    TMainMenu* bar = nullptr;  // for an entry of the bar itself
};

struct TMainMenu::Impl {
    std::vector<TMenuItem*> entries;
    TForm* form = nullptr;
    std::vector<Fl_Menu_Item> built;  // what the form's menu bar shows
};

struct TStatusBar::Impl : platform::StatusBarPart {
    TForm* form = nullptr;
    Fl_Box* box = nullptr;
};

struct TCanvas::Impl : platform::CanvasPart {
    bool current = false;  // the window is current and clipped to the paint box
};
