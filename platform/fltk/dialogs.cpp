#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/filename.H>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/dialogs.h"
#include "platform/fltk/native.h"

namespace {

struct FileType {
    std::string description, pattern;
};

// "Description|pattern|…", split after the conversion to UTF-8: in Shift-JIS
// "|" can be the second byte of a character.
std::vector<FileType> FileTypes(const std::string& filter) {
    std::vector<FileType> types;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = filter.find('|', start);
        if (bar == std::string::npos) break;
        std::size_t end = filter.find('|', bar + 1);
        if (end == std::string::npos) end = filter.size();
        types.push_back({filter.substr(start, bar - start), filter.substr(bar + 1, end - bar - 1)});
        start = end + 1;
    }
    return types;
}

std::string CurrentFolder() {
    char folder[PATH_MAX] = {};
    return getcwd(folder, sizeof folder) ? folder : "/";
}

bool IsFolder(const std::string& path) { return fl_filename_isdir(path.c_str()) != 0; }

// A modal dialog of our own: FLTK's file chooser completes names while they
// are typed, so that typed keystrokes do not give the name typed.
class FileDialog {
public:
    FileDialog(const char* title, const std::vector<FileType>& types)
        : window_(460, 330, title),
          files_(10, 35, 440, 210),
          type_(90, 5, 360, 25, "種類:"),
          name_(90, 255, 360, 25, "ファイル名:"),
          ok_(260, 295, 90, 25, fl_ok),
          cancel_(360, 295, 90, 25, fl_cancel),
          types_(types) {
        window_.end();
        window_.set_modal();
        window_.callback(Cancelled, this);
        for (const FileType& type : types_) type_.add(Escaped(type.description).c_str());
        type_.value(0);
        type_.callback(TypeChosen, this);
        files_.type(FL_HOLD_BROWSER);
        files_.callback(FileClicked, this);
        ok_.callback(Confirmed, this);
        cancel_.callback(Cancelled, this);
        window_.resizable(files_);
    }

    // The chosen full path, or nothing when cancelled.
    bool Run(const std::string& proposed, std::string& chosen) {
        const std::size_t slash = proposed.rfind('/');
        folder_ = slash == std::string::npos ? CurrentFolder() : proposed.substr(0, slash);
        if (folder_.empty()) folder_ = "/";
        List();
        name_.value(proposed.c_str());
        PlaceBelowMainWindow();
        window_.show();
        // The whole name selected, as Windows selects it: what the user types replaces it.
        name_.take_focus();
        name_.position(name_.size(), 0);
        while (window_.shown()) Fl::wait();
        chosen = chosen_;
        return confirmed_;
    }

private:
    // Menu paths take "/" and "&" as their own.
    static std::string Escaped(const std::string& text) {
        std::string escaped;
        for (char c : text) {
            if (c == '/' || c == '&' || c == '\\' || c == '_') escaped += '\\';
            escaped += c;
        }
        return escaped;
    }

    // Where it covers nothing of the form: on an X server that keeps no image
    // of covered windows, the preview under it would be gone when it closes.
    void PlaceBelowMainWindow() {
        Fl_Window* owner = platform::fltk::MainWindow();
        if (!owner || !owner->shown()) return;
        int x, y, w, h;
        Fl::screen_work_area(x, y, w, h, owner->x(), owner->y());
        const int top = std::min(owner->y() + owner->h() + 8, y + h - window_.h());
        window_.position(std::max(x, std::min(owner->x(), x + w - window_.w())), std::max(y, top));
    }

    void List() {
        const int chosen = type_.value();
        files_.filter(chosen >= 0 && chosen < int(types_.size()) ? types_[chosen].pattern.c_str() : "*");
        files_.load(folder_.c_str());
    }

    static void TypeChosen(Fl_Widget*, void* data) { static_cast<FileDialog*>(data)->List(); }

    static void FileClicked(Fl_Widget*, void* data) {
        auto& dialog = *static_cast<FileDialog*>(data);
        const char* entry = dialog.files_.text(dialog.files_.value());
        if (!entry) return;
        const std::string path = dialog.folder_ + (dialog.folder_.back() == '/' ? "" : "/") + entry;
        if (IsFolder(path) && Fl::event_clicks()) {
            dialog.Open(path);
        } else if (!IsFolder(path)) {
            dialog.name_.value(path.c_str());
            if (Fl::event_clicks()) Confirmed(nullptr, data);
        }
    }

    void Open(std::string folder) {
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        folder_ = folder;
        name_.value("");
        List();
    }

    static void Confirmed(Fl_Widget*, void* data) {
        auto& dialog = *static_cast<FileDialog*>(data);
        std::string name = dialog.name_.value();
        if (name.empty()) return;
        // A name typed on its own lies in the folder the dialog shows.
        if (name[0] != '/') name = dialog.folder_ + (dialog.folder_.back() == '/' ? "" : "/") + name;
        if (IsFolder(name)) {
            dialog.Open(name);
            return;
        }
        dialog.chosen_ = name;
        dialog.confirmed_ = true;
        dialog.window_.hide();
    }

    static void Cancelled(Fl_Widget*, void* data) { static_cast<FileDialog*>(data)->window_.hide(); }

    Fl_Window window_;
    Fl_File_Browser files_;
    Fl_Choice type_;
    Fl_Input name_;
    Fl_Return_Button ok_;
    Fl_Button cancel_;
    std::vector<FileType> types_;
    std::string folder_;
    std::string chosen_;
    bool confirmed_ = false;
};

bool HasExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

}  // namespace

bool TOpenDialog::Execute() {
    platform::ReleaseCanvases();
    // Both take a typed name of a file that does not exist, and neither asks
    // before an existing one is replaced.
    FileDialog dialog(kind_ == Kind::Open ? "開く" : "名前を付けて保存",
                      FileTypes(platform::fltk::Utf8FromUiText(filter_)));
    std::string chosen;
    if (!dialog.Run(fileName_, chosen)) return false;
    fileName_ = chosen;
    if (!defaultExt_.empty() && !HasExtension(fileName_)) fileName_ += "." + platform::fltk::Utf8FromUiText(defaultExt_);
    return true;
}
