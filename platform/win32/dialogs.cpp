/*
 * Shows the system's box for opening or saving a file, filled in from the dialog's settings, and
 * takes over the chosen name only when the user confirms.
 */
#include "platform/win32/native.h"

#include <commdlg.h>

#include <algorithm>

#include "platform/dialogs.h"

bool TOpenDialog::Execute() {
    using namespace platform::win32;
    wchar_t name[MAX_PATH] = {};
    const std::wstring initial = WideFromSystemText(fileName_);
    // A longer name is cut; the last element stays zero and ends the string.
    std::copy_n(initial.begin(), std::min<std::size_t>(initial.size(), MAX_PATH - 1), name);
    // Split after widening: in Shift-JIS, "|" can be the second byte of a character.
    std::wstring filter = WideFromUiText(filter_) + L'\0';
    // The system wants each string ended by a null and one more null after the last: "Text|*.txt"
    // becomes Text, null, *.txt, null, and c_str supplies the final one.
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    const std::wstring defaultExt = WideFromUiText(defaultExt_);

    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = MainWindow();
    dialog.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING;

    platform::ReleaseCanvases();
    const BOOL confirmed = kind_ == Kind::Open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    if (!confirmed) return false;
    fileName_ = SystemTextFromWide(name);
    return true;
}
