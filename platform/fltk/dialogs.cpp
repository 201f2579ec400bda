#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/filename.H>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/dialogs.h"
#include "platform/fltk/native.h"

namespace {

// The dialog's own texts, in Japanese as the rest of the window; Windows
// shows its own in its place.
constexpr char kOpenTitle[] = "開く";
constexpr char kSaveTitle[] = "名前を付けて保存";
constexpr char kOpenButton[] = "開く";
constexpr char kSaveButton[] = "保存";
constexpr char kCancelButton[] = "キャンセル";
constexpr char kFolderLabel[] = "場所:";
constexpr char kTypeLabel[] = "種類:";
constexpr char kNameLabel[] = "ファイル名:";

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

// FLTK's own name helpers copy names into buffers of a fixed size; a name of
// any length goes straight to the system here, which may refuse it.
// "~" and "~user" at the start of a typed name stand for a home folder, as in
// a shell; a user that does not exist leaves the name as typed.
std::string WithHomeFolder(const std::string& typed) {
    if (typed.empty() || typed[0] != '~') return typed;
    const std::size_t slash = typed.find('/');
    const std::string user = typed.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    std::string home;
    if (user.empty()) {
        const char* variable = std::getenv("HOME");
        if (variable && *variable) home = variable;
        else if (const passwd* entry = ::getpwuid(::getuid())) home = entry->pw_dir;
    } else if (const passwd* entry = ::getpwnam(user.c_str())) {
        home = entry->pw_dir;
    }
    if (home.empty()) return typed;
    return home + (slash == std::string::npos ? "" : typed.substr(slash));
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An absolute folder with its "." and ".." steps taken, so that going up
// shortens the name instead of lengthening it.
std::string NormalFolder(const std::string& folder) {
    const std::string absolute = folder.empty() || folder[0] != '/' ? CurrentFolder() + "/" + folder : folder;
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= absolute.size()) {
        std::size_t slash = absolute.find('/', start);
        if (slash == std::string::npos) slash = absolute.size();
        const std::string step = absolute.substr(start, slash - start);
        if (step == "..") {
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = slash + 1;
    }
    std::string normal;
    for (const std::string& step : steps) normal += "/" + step;
    return normal.empty() ? "/" : normal;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

struct Entry {
    std::string name;
    bool isFolder;
};

// The folders of `folder`, ".." first, then its files that match `pattern`;
// names that start with a dot only when asked for.
std::vector<Entry> FolderEntries(const std::string& folder, const char* pattern, bool withDotFiles) {
    std::vector<Entry> entries;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return entries;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || (name != ".." && name[0] == '.' && !withDotFiles)) continue;
        // Looked up beside the open folder, whatever the length of its name.
        struct stat info;
        const bool isFolder = ::fstatat(::dirfd(listing), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        if (isFolder || fl_filename_match(entry->d_name, pattern)) entries.push_back({entry->d_name, isFolder});
    }
    ::closedir(listing);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.isFolder != b.isFolder ? a.isFolder : a.name < b.name;
    });
    return entries;
}

// A modal dialog of our own: FLTK's file chooser completes names while they
// are typed, so that typed keystrokes do not give the name typed.
class FileDialog {
public:
    FileDialog(const char* title, const char* confirm, const std::vector<FileType>& types)
        : window_(460, 330, title),
          folderShown_(90, 5, 360, 25, kFolderLabel),
          type_(90, 35, 360, 25, kTypeLabel),
          files_(10, 65, 440, 180),
          name_(90, 255, 360, 25, kNameLabel),
          ok_(260, 295, 90, 25, confirm),
          cancel_(360, 295, 90, 25, kCancelButton),
          types_(types) {
        window_.end();
        folderShown_.clear_visible_focus();
        window_.set_modal();
        window_.callback(Cancelled, this);
        for (const FileType& type : types_) type_.add(Escaped(type.description).c_str());
        type_.value(0);
        type_.callback(TypeChosen, this);
        files_.type(FL_HOLD_BROWSER);
        files_.format_char(0);  // names are shown as they are, "@" and all
        files_.callback(FileClicked, this);
        name_.when(FL_WHEN_CHANGED);
        name_.callback(NameTyped, this);
        ok_.callback(Confirmed, this);
        cancel_.callback(Cancelled, this);
        window_.resizable(files_);
    }

    // Shows the dialog until it is answered: true and the chosen full path in
    // `chosen` when confirmed, false when cancelled.
    bool Run(const std::string& proposed, std::string& chosen) {
        const std::size_t slash = proposed.rfind('/');
        folder_ = NormalFolder(slash == std::string::npos ? CurrentFolder() : proposed.substr(0, slash + 1));
        name_.value(proposed.c_str());
        List();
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
        const bool known = chosen >= 0 && chosen < int(types_.size());
        const char* pattern = known ? types_[static_cast<std::size_t>(chosen)].pattern.c_str() : "*";
        withDotFiles_ = TypedDotName();
        entries_ = FolderEntries(folder_, pattern, withDotFiles_);
        folderShown_.value(folder_.c_str());
        files_.clear();
        for (const Entry& entry : entries_) files_.add((entry.name + (entry.isFolder ? "/" : "")).c_str());
    }

    static void TypeChosen(Fl_Widget*, void* data) { static_cast<FileDialog*>(data)->List(); }

    // Dot-files are listed while the typed name starts with a dot.
    bool TypedDotName() const { return name_.value() && name_.value()[0] == '.'; }

    static void NameTyped(Fl_Widget*, void* data) {
        auto& dialog = *static_cast<FileDialog*>(data);
        if (dialog.TypedDotName() != dialog.withDotFiles_) dialog.List();
    }

    static void FileClicked(Fl_Widget*, void* data) {
        auto& dialog = *static_cast<FileDialog*>(data);
        const int line = dialog.files_.value();
        if (line < 1 || line > int(dialog.entries_.size())) return;
        const Entry entry = dialog.entries_[static_cast<std::size_t>(line - 1)];
        const std::string path = InFolder(dialog.folder_, entry.name);
        if (entry.isFolder && Fl::event_clicks()) {
            dialog.Open(path);
        } else if (!entry.isFolder) {
            dialog.name_.value(path.c_str());
            if (Fl::event_clicks()) Confirmed(nullptr, data);
        }
    }

    void Open(const std::string& folder) {
        folder_ = NormalFolder(folder);
        name_.value("");
        List();
    }

    static void Confirmed(Fl_Widget*, void* data) {
        auto& dialog = *static_cast<FileDialog*>(data);
        std::string name = WithHomeFolder(dialog.name_.value());
        if (name.empty()) return;
        // A name typed on its own lies in the folder the dialog shows.
        if (name[0] != '/') name = InFolder(dialog.folder_, name);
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
    Fl_Output folderShown_;
    Fl_Choice type_;
    Fl_Browser files_;
    Fl_Input name_;
    Fl_Return_Button ok_;
    Fl_Button cancel_;
    std::vector<FileType> types_;
    std::vector<Entry> entries_;
    std::string folder_;
    std::string chosen_;
    bool withDotFiles_ = false;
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
    const bool opening = kind_ == Kind::Open;
    FileDialog dialog(opening ? kOpenTitle : kSaveTitle, opening ? kOpenButton : kSaveButton,
                      FileTypes(platform::fltk::Utf8FromUiText(filter_)));
    std::string chosen;
    if (!dialog.Run(fileName_, chosen)) return false;
    fileName_ = chosen;
    if (!defaultExt_.empty() && !HasExtension(fileName_)) fileName_ += "." + platform::fltk::Utf8FromUiText(defaultExt_);
    return true;
}
