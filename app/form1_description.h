#pragma once
// The main window as designed: every size, position, text and filter, and which
// handler each menu item calls.

#include "app/Unit1.h"
#include "app/ui_text.h"

namespace form1 {

struct MenuItemDescription {
    TMenuItem* TForm1::*item;
    const char* caption;
    void (TForm1::*onClick)(TObject*);  // null for an entry that only opens a submenu
};

struct DialogDescription {
    const char* filter;
    const char* defaultExt;
};

inline constexpr TBounds kBounds = {192, 114, 599, 178};  // the whole window, frame included
inline constexpr char kCaption[] = "Tolvane";
inline constexpr TColor kColor = clBtnFace;
inline const TFont kFont = {kShiftJisCharset, -12, ui_text::kFormFontName, clWindowText};

inline constexpr TBounds kPaintBoxBounds = {36, 44, 512, 16};
inline constexpr TBounds kStatusBarBounds = {0, 105, 591, 19};

inline constexpr MenuItemDescription kFileMenu = {&TForm1::N1, ui_text::kFileMenu, nullptr};
inline constexpr MenuItemDescription kFileMenuItems[] = {
    {&TForm1::mnLoad, ui_text::kLoadItem, &TForm1::mnLoadClick},
    {&TForm1::mnSave, ui_text::kSaveItem, &TForm1::mnSaveClick},
    {&TForm1::mnExit, ui_text::kExitItem, &TForm1::mnExitClick},
};

inline constexpr DialogDescription kOpenDialog = {ui_text::kBmpFilter, ""};
inline constexpr DialogDescription kSaveDialog = {ui_text::kMifFilter, "mif"};

// Creates the components of `form` and sets them up as described above.
void Build(TForm1& form);

}  // namespace form1
