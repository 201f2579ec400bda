#pragma once
// Reads and works the native file dialog as a user sees it, on the GUI thread.

#include <string>
#include <vector>

#include "driver.h"

namespace file_dialog {

// The entries of its list, as shown: folders with "/" after them.
std::vector<std::string> Entries(driver::Window dialog);
// The folder it shows.
std::string Folder(driver::Window dialog);
// The labels of its buttons, left to right.
std::vector<std::string> Buttons(driver::Window dialog);
// What a double click on the entry `text` does; false when there is none.
bool DoubleClick(driver::Window dialog, const std::string& text);
// Types `text` into the name field, as keystrokes do, without confirming.
void Type(driver::Window dialog, const std::string& text);

}  // namespace file_dialog
