#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/filename.H>

#include "platform/dialogs.h"
#include "platform/fltk/native.h"

namespace {

// "Description|pattern|…" becomes FLTK's "Description (pattern)\t…"; a
// description that already shows its pattern in parentheses is kept as it is.
std::string FlFilter(const std::string& filter) {
    std::string result;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = filter.find('|', start);
        if (bar == std::string::npos) break;
        std::size_t end = filter.find('|', bar + 1);
        if (end == std::string::npos) end = filter.size();
        const std::string description = filter.substr(start, bar - start);
        const std::string pattern = filter.substr(bar + 1, end - bar - 1);
        if (!result.empty()) result += '\t';
        result += description;
        if (description.find("(" + pattern + ")") == std::string::npos) result += " (" + pattern + ")";
        start = end + 1;
    }
    return result;
}

// The chooser keeps its widgets to itself; its window is the one just shown.
Fl_File_Input* NameField(Fl_Group* group) {
    for (int i = 0; group && i < group->children(); ++i) {
        if (auto* field = dynamic_cast<Fl_File_Input*>(group->child(i))) return field;
        if (Fl_File_Input* inside = NameField(group->child(i)->as_group())) return inside;
    }
    return nullptr;
}

bool HasExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

}  // namespace

bool TOpenDialog::Execute() {
    platform::fltk::ReleaseCanvases();
    // The filter is the program's own text, the names are UTF-8 already; the
    // split comes after the conversion, since in Shift-JIS "|" can be the second
    // byte of a character.
    const std::string filter = FlFilter(platform::fltk::Utf8FromUiText(filter_));
    // CREATE: the open dialog too takes a typed name of a file that does not exist.
    Fl_File_Chooser chooser(nullptr, filter.empty() ? nullptr : filter.c_str(), Fl_File_Chooser::CREATE,
                            kind_ == Kind::Open ? "開く" : "名前を付けて保存");
    chooser.preview(0);
    if (!fileName_.empty()) chooser.value(fileName_.c_str());
    chooser.show();
    // The whole field selected, as Windows selects the proposed name: what the
    // user types replaces it.
    if (Fl_File_Input* field = NameField(Fl::first_window())) {
        field->take_focus();
        field->position(field->size(), 0);
    }
    while (chooser.shown()) Fl::wait();
    const char* chosen = chooser.value();
    if (!chosen || !*chosen) return false;
    // A name typed on its own lies in the folder the dialog shows.
    fileName_ = chosen[0] == '/' || !chooser.directory() ? chosen : std::string(chooser.directory()) + "/" + chosen;
    if (!defaultExt_.empty() && !HasExtension(fileName_)) fileName_ += "." + platform::fltk::Utf8FromUiText(defaultExt_);
    return true;
}
