#include <FL/Fl.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <unistd.h>

#include <cctype>
#include <climits>

#include "platform/fltk/native.h"
#include "system/text.h"

namespace {

// Only ASCII letters change case: in UTF-8 the others would need the locale's
// tables, which this program does not load.
void LowerCaseAscii(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string ExecutablePath() {
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// The icon beside the executable, where the build and the installation put it.
void LoadIcon(const std::string& executable) {
    const std::size_t slash = executable.rfind('/');
    const std::string folder = executable.substr(0, slash == std::string::npos ? 0 : slash);
    for (const std::string& path : {folder + "/tolvane.png", folder + "/../share/icons/hicolor/32x32/apps/tolvane.png"}) {
        if (access(path.c_str(), R_OK) != 0) continue;
        static Fl_PNG_Image icon(path.c_str());
        if (icon.w() > 0) Fl_Window::default_icon(&icon);
        return;
    }
}

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication()
    : TComponent(nullptr), impl_(std::make_unique<Impl>()), title_(sys::ApplicationTitle(ExecutablePath(), LowerCaseAscii)) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    LoadIcon(ExecutablePath());
    // What a dock matches to the desktop entry's StartupWMClass.
    Fl_Window::default_xclass("tolvane");
    fl_message_title_default(title_.c_str());
}

void TApplication::Run() {
    if (mainForm_) {
        platform::fltk::FormWindow* window = platform::NativePart(*mainForm_).window;
        window->show();
        // The window manager says through a property how wide the frame is.
        XWindowAttributes attributes;
        XGetWindowAttributes(fl_display, fl_xid(window), &attributes);
        XSelectInput(fl_display, fl_xid(window), attributes.your_event_mask | PropertyChangeMask);
    }
    while (!impl_->terminated) Fl::wait(1e20);
}

void TApplication::Terminate() { impl_->terminated = true; }

void TApplication::ShowException(const Exception& exception) {
    platform::ReleaseCanvases();
    // Title and message are bytes of the system code page, UTF-8 here, as FLTK shows them.
    fl_message_title(title_.c_str());
    const char* close = fl_close;
    fl_close = "OK";
    fl_alert("%s", sys::WithFullStop(exception.Message()).c_str());
    fl_close = close;
}
