/*
 * Drives the FLTK program by two routes. Windows, keys, properties and pixels go through a
 * separate X connection, which also reaches other processes; widgets are touched only in closures
 * that Post or Send hand to the GUI thread. A Window carries an X window id, which fl_find turns
 * into an Fl_Window inside such a closure, and which it cannot resolve for a window of another
 * process. Finding windows rests on two properties: _NET_WM_PID tells whose a window is, and the
 * transient-for hint tells a dialog from a main window.
 */
#include "driver.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/filename.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <thread>

extern char** environ;

#include "gui_thread.h"
#include "platform/forms.h"

namespace driver {

namespace {

using gui_thread::Find;
using gui_thread::NameField;
using gui_thread::Post;
using gui_thread::Send;

// The driver's own connection to the display, apart from the program's.
Display* X() {
    // Opened at the first call and kept. A failure is kept too, as null, which is what HasDisplay
    // reports.
    static Display* display = [] {
        // Windows of other programs come and go while they are looked at;
        // Xlib's own handler would end this process at the first one gone.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return XOpenDisplay(nullptr);
    }();
    return display;
}

::Window Xid(Window window) { return static_cast<::Window>(window); }

// False has the server create an atom that does not exist yet, instead of answering None.
Atom AtomNamed(const char* name) { return XInternAtom(X(), name, False); }

// The form's status bar: the one box that is a direct child of its window.
Fl_Box* StatusBox(Fl_Window* window) {
    // A null window, which fl_find gives for an id it does not know, skips the loop.
    for (int i = 0; window && i < window->children(); ++i) {
        if (auto* box = dynamic_cast<Fl_Box*>(window->child(i))) return box;
    }
    return nullptr;
}

// FLTK's menu bar is a widget inside the window, while the driver's client coordinates start below
// it. This height is the difference between the two; a hidden bar takes up none.
int MenuBarHeight(Fl_Window* window) {
    Fl_Menu_Bar* bar = Find<Fl_Menu_Bar>(window);
    return bar && bar->visible() ? bar->h() : 0;
}

// The value of a property that holds exactly one 32-bit cardinal; -1 when it is absent, has
// another type or holds more.
long Cardinal(::Window window, const char* property) {
    Atom type;
    int format;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(X(), window, AtomNamed(property), 0, 1, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) == Success && data) {
        // Xlib delivers items of format 32 as C longs, even where a long has 64 bits.
        if (count == 1 && format == 32) value = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return value;
}

// A window already destroyed has no attributes and counts as not viewable, so WaitUntilClosed
// works for hidden and destroyed windows alike.
bool Viewable(::Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(X(), window, &attributes) && attributes.map_state == IsViewable;
}

::Window TransientFor(::Window window) {
    ::Window owner = None;
    return XGetTransientForHint(X(), window, &owner) ? owner : None;
}

// The viewable top-level windows of a process, oldest first.
std::vector<::Window> WindowsOf(pid_t process) {
    std::vector<::Window> found;
    ::Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are listed; a window that a window manager has put inside a
    // frame is not among them.
    if (!XQueryTree(X(), DefaultRootWindow(X()), &root, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        if (Cardinal(children[i], "_NET_WM_PID") == process && Viewable(children[i])) found.push_back(children[i]);
    }
    if (children) XFree(children);
    return found;
}

// The main window is the one that is transient for no other. With several, the last in the
// server's stacking order wins; after the timeout the result is None, which is 0.
Window WaitForMainWindowOf(pid_t process) {
    ::Window found = None;
    WaitUntil([&] {
        for (::Window w : WindowsOf(process)) {
            if (TransientFor(w) == None) found = w;
        }
        return found != None;
    });
    return found;
}

// Sends a made-up key press and release straight to the window, so it needs neither the input
// focus nor a widget of this process.
void SendKey(::Window window, KeySym key, unsigned int modifiers) {
    XKeyEvent event = {};
    event.display = X();
    event.window = window;
    event.root = DefaultRootWindow(X());
    event.time = CurrentTime;
    event.x = event.y = event.x_root = event.y_root = 1;
    event.same_screen = True;
    event.state = modifiers;
    event.keycode = XKeysymToKeycode(X(), key);
    for (int type : {KeyPress, KeyRelease}) {
        event.type = type;
        // True lets the event go up to an ancestor if nobody selected keys on the window itself.
        XSendEvent(X(), window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
    }
    // Xlib buffers requests; without the flush the keys could stay in this process.
    XFlush(X());
}

}  // namespace

// MessageBoxText reads the widget on this process's GUI thread, which has no widgets of other
// processes.
const bool kReadsTextsOfOtherProcesses = false;

bool HasDisplay() { return X() != nullptr; }

// FLTK packs a colour as 0xRRGGBB with one more byte below it: 0xC0C0C000 becomes 0xC0C0C0.
Colour ButtonFace() { return Fl::get_color(FL_BACKGROUND_COLOR) >> 8; }

// FLTK hands work from other threads to its loop only once the lock is in use.
void AllowDrivingFromAnotherThread() { Fl::lock(); }

void EndMessageLoop() {
    // The GUI thread's loop runs this, so the call returns without waiting for the program to end.
    Fl::awake([](void*) { Application->Terminate(); }, nullptr);
}

Window WaitForMainWindow() { return WaitForMainWindowOf(getpid()); }

Window WaitForDialogOf(Window owner) {
    ::Window found = None;
    WaitUntil([&] {
        // The process is read from the owner's window, so dialogs of another process are found
        // too.
        for (::Window w : WindowsOf(static_cast<pid_t>(Cardinal(Xid(owner), "_NET_WM_PID")))) {
            if (TransientFor(w) == Xid(owner)) found = w;
        }
        return found != None;
    });
    return found;
}

bool WaitUntilClosed(Window window) {
    return WaitUntil([&] { return !Viewable(Xid(window)); });
}

// A modal window of the program is transient for the main window, and takes
// all input while it is there.
bool IsEnabled(Window window) {
    for (::Window w : WindowsOf(static_cast<pid_t>(Cardinal(Xid(window), "_NET_WM_PID")))) {
        if (TransientFor(w) == Xid(window)) return false;
    }
    return true;
}

void ChooseFileMenuItem(Window mainWindow, MenuItem item) {
    // A command with a modal dialog stays in its callback until the dialog is answered, and the
    // answer comes from the calling thread. Waiting for a result here, as with Send, would block
    // both.
    Post([mainWindow, item] {
        Fl_Menu_Bar* bar = Find<Fl_Menu_Bar>(fl_find(Xid(mainWindow)));
        if (!bar || !bar->menu() || !bar->menu()->submenu()) return;
        // The menu is one flat array: element 0 is the first entry's title and its items follow,
        // so kSave (1) is element 2.
        bar->picked(bar->menu() + 1 + item);
    });
}

// The letter may have either case: setting bit 0x20 turns 'S' (0x53) into 's' (0x73) and leaves
// 's' as it is. This holds for ASCII letters only.
void PressAltFThen(Window mainWindow, char accessLetter) {
    SendKey(Xid(mainWindow), XK_f, Mod1Mask);
    // Gives the menu time to open; a letter that arrives earlier would go to the main window
    // instead.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The open menu takes the keyboard, whichever window the key is sent to.
    SendKey(Xid(mainWindow), XStringToKeysym(std::string(1, static_cast<char>(accessLetter | 0x20)).c_str()), 0);
}

// Asks the program to close the window, as a window manager does, so its own close handling runs;
// the window is not destroyed from outside.
void PressCloseBox(Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Xid(window);
    event.xclient.message_type = AtomNamed("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(AtomNamed("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(X(), Xid(window), False, NoEventMask, &event);
    XFlush(X());
}

void ConfirmFileDialog(Window dialog, const std::string& name) {
    Post([dialog, name] {
        Fl_Window* window = fl_find(Xid(dialog));
        auto* field = NameField(window);
        auto* ok = Find<Fl_Return_Button>(window);
        // Nothing is pressed then, and the dialog stays open.
        if (!field || !ok) return;
        // Setting the value does not run the field's own callback; file_dialog::Type does that as
        // well.
        field->value(name.c_str());
        ok->do_callback();
    });
}

void CancelDialog(Window dialog) {
    Post([dialog] {
        Fl_Window* window = fl_find(Xid(dialog));
        // Found by its label, so this text must match the dialog's wording exactly.
        auto* cancel = Find<Fl_Button>(window, [](Fl_Button& b) { return b.label() && std::string(b.label()) == "キャンセル"; });
        // A box has no Cancel button: what its close box does.
        if (cancel) cancel->do_callback();
        else if (window) window->do_callback();
    });
}

// The field shows the folder too, as a row of buttons; the proposed name is what follows it.
std::string FileNameField(Window dialog) {
    return Send([dialog] {
        auto* field = NameField(fl_find(Xid(dialog)));
        // "/data/strip.txt" gives "strip.txt"; a value that ends in "/" gives an empty name.
        return std::string(field && field->value() ? fl_filename_name(field->value()) : "");
    });
}

std::optional<std::string> MessageBoxText(Window box) {
    return Send([box]() -> std::optional<std::string> {
        Fl_Window* window = fl_find(Xid(box));
        // No such box in this process gives nullopt, unlike a box whose message is empty, which
        // gives "".
        if (!window || window->children() == 0) return std::nullopt;
        // fl_ask puts its message first, before the icon and the buttons.
        const char* text = window->child(0)->label();
        return std::string(text ? text : "");
    });
}

// Return works the box's default button. A key is used because fl_find could not reach a box of
// another process.
void PressOk(Window box) { SendKey(Xid(box), XK_Return, 0); }

std::string Caption(Window window) {
    XTextProperty property = {};
    std::string caption;
    // _NET_WM_NAME holds UTF-8, so its bytes can be returned unconverted. A window without it
    // gives an empty caption.
    if (XGetTextProperty(X(), Xid(window), &property, AtomNamed("_NET_WM_NAME")) && property.value) {
        caption.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return caption;
}

std::vector<std::string> MenuBarTexts(Window mainWindow) {
    return Send([mainWindow] {
        std::vector<std::string> texts;
        Fl_Menu_Bar* bar = Find<Fl_Menu_Bar>(fl_find(Xid(mainWindow)));
        // next() steps over the contents of a submenu, so only the top level is listed; an item
        // without text ends it.
        for (const Fl_Menu_Item* m = bar ? bar->menu() : nullptr; m && m->text; m = m->next()) texts.push_back(m->text);
        return texts;
    });
}

std::vector<std::string> FileMenuTexts(Window mainWindow) {
    return Send([mainWindow] {
        std::vector<std::string> texts;
        Fl_Menu_Bar* bar = Find<Fl_Menu_Bar>(fl_find(Xid(mainWindow)));
        if (!bar || !bar->menu() || !bar->menu()->submenu()) return texts;
        // Starts inside the first submenu, whose own closing item without text ends the loop.
        for (const Fl_Menu_Item* m = bar->menu() + 1; m->text; m = m->next()) texts.push_back(m->text);
        return texts;
    });
}

std::string StatusText(Window mainWindow) {
    return Send([mainWindow] {
        Fl_Box* box = StatusBox(fl_find(Xid(mainWindow)));
        return std::string(box && box->visible() && box->label() ? box->label() : "");
    });
}

Rect StatusBarBounds(Window mainWindow) {
    return Send([mainWindow] {
        Fl_Window* window = fl_find(Xid(mainWindow));
        Fl_Box* box = StatusBox(window);
        if (!box) return Rect{0, 0, 0, 0};
        const int top = MenuBarHeight(window);
        // With a menu bar 25 high, a box at y 400 and 20 high gives top 375 and bottom 395.
        return Rect{box->x(), box->y() - top, box->x() + box->w(), box->y() + box->h() - top};
    });
}

Rect ClientArea(Window mainWindow) {
    return Send([mainWindow] {
        Fl_Window* window = fl_find(Xid(mainWindow));
        return window ? Rect{0, 0, window->w(), window->h() - MenuBarHeight(window)} : Rect{0, 0, 0, 0};
    });
}

Rect WindowBounds(Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(X(), Xid(window), &attributes)) return {0, 0, 0, 0};
    int x = 0, y = 0;
    ::Window child;
    // The attributes give a position relative to the parent window; this gives the one on the
    // screen.
    XTranslateCoordinates(X(), Xid(window), DefaultRootWindow(X()), 0, 0, &x, &y, &child);
    Rect bounds = {x, y, x + attributes.width, y + attributes.height};
    Atom type;
    int format;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(X(), Xid(window), AtomNamed("_NET_FRAME_EXTENTS"), 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &left, &data) == Success && data) {
        if (count == 4) {
            const auto* frame = reinterpret_cast<const long*>(data);
            // The extents come in the order left, right, top, bottom. With 5, 5, 25, 5 a window at
            // (100, 100)-(500, 400) becomes (95, 75)-(505, 405).
            bounds = {bounds.left - int(frame[0]), bounds.top - int(frame[2]), bounds.right + int(frame[1]),
                      bounds.bottom + int(frame[3])};
        }
        XFree(data);
    }
    return bounds;
}

ScrollBars ScrollBarsShown(Window mainWindow) {
    return Send([mainWindow] {
        ScrollBars shown = {false, false};
        Fl_Window* window = fl_find(Xid(mainWindow));
        for (int i = 0; window && i < window->children(); ++i) {
            auto* bar = dynamic_cast<Fl_Scrollbar*>(window->child(i));
            if (!bar || !bar->visible()) continue;
            (bar->type() == FL_HORIZONTAL ? shown.horizontal : shown.vertical) = true;
        }
        return shown;
    });
}

// With no window manager there is no frame: the whole window is the X window.
void Resize(Window window, int width, int height) {
    // Send comes back with a result, so the new size has been set on the widget when this returns.
    Send([window, width, height] {
        if (Fl_Window* w = fl_find(Xid(window))) w->size(width, height);
        return true;
    });
}

// What a window manager does when the window is iconified and restored.
void MinimizeAndRestore(Window window) {
    XUnmapWindow(X(), Xid(window));
    XSync(X(), False);
    // The window must be seen to go before it is mapped again, or the two steps could not be told
    // apart.
    WaitUntil([&] { return !Viewable(Xid(window)); });
    XMapWindow(X(), Xid(window));
    XSync(X(), False);
    WaitUntil([&] { return Viewable(Xid(window)); });
}

void WaitForIdle(Window) {
    // An empty job: its result comes back only once the GUI thread has got round to it, which it
    // cannot while busy in a handler.
    Send([] { return true; });
}

std::vector<Colour> ClientPixels(Window mainWindow, const Rect& area) {
    const int top = Send([mainWindow] { return MenuBarHeight(fl_find(Xid(mainWindow))); });
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Real colours stay within 0xFFFFFF, so this filler equals none of them and marks pixels that
    // could not be read.
    std::vector<Colour> pixels(static_cast<std::size_t>(width * height), 0xFF000000);
    // The area must lie within the window and on the screen, otherwise the server refuses the
    // whole image and the filler is returned.
    XImage* image = XGetImage(X(), Xid(mainWindow), area.left, top + area.top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    // Scales one channel to 0..255 whatever the screen's depth. With mask 0xF800, pixel 0x8000 is
    // shifted by 11 to 16 of 31, which gives 131; an 8-bit channel keeps its value. A zero mask
    // gives 0 without dividing by it.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<Colour>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            pixels[static_cast<std::size_t>(y * width + x)] =
                (channel(p, image->red_mask) << 16) | (channel(p, image->green_mask) << 8) | channel(p, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return pixels;
}

std::string UserPath(const std::string& path) { return path; }
std::string HostPath(const std::string& path) { return path; }
// UTF-8 is the system's code page here.
std::string SystemText(const std::string& utf8) { return utf8; }

bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool CopyExecutable(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    // Closing writes out what is still buffered, so a failure shows in the test below. It also has
    // to come before the copy is run, since Linux refuses to execute a file open for writing.
    out.close();
    // Copying the contents does not carry over the execute permission.
    return in && out && chmod(to.c_str(), 0755) == 0;
}

// `pid` is -1 if the start failed, and `status` means something only once `ended` is set.
struct Process::Impl {
    pid_t pid = -1;
    int status = 0;
    bool ended = false;
    Window mainWindow = 0;
};

Process::Process(const std::string& exe, const std::string& argument) : impl_(std::make_unique<Impl>()) {
    std::vector<char*> argv = {const_cast<char*>(exe.c_str())};
    if (!argument.empty()) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A failed posix_spawn leaves the pid unspecified, so it is set back for Started and the
    // destructor.
    if (posix_spawn(&impl_->pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) impl_->pid = -1;
}

Process::~Process() {
    // Once the process has been waited for, the system may give its id to another one, which must
    // not be killed.
    if (impl_->pid <= 0 || impl_->ended) return;
    kill(impl_->pid, SIGKILL);
    // Collects the killed child, which would otherwise remain as a zombie.
    waitpid(impl_->pid, nullptr, 0);
}

bool Process::Started() const { return impl_->pid > 0; }

long Process::ExitCode() {
    if (!impl_->ended) {
        // A child can be waited for only once; `ended` and `status` keep the outcome for later
        // calls.
        impl_->ended = WaitUntil([&] { return waitpid(impl_->pid, &impl_->status, WNOHANG) == impl_->pid; });
    }
    // A process ended by a signal has no exit code and gives -1 as well.
    if (!impl_->ended || !WIFEXITED(impl_->status)) return -1;
    return WEXITSTATUS(impl_->status);
}

// Remembered so that Box can tell the main window from a box.
Window Process::WaitForMainWindow() { return impl_->mainWindow = WaitForMainWindowOf(impl_->pid); }

// Without a main window shown, any window of the process is a box.
Window Process::Box() {
    for (::Window w : WindowsOf(impl_->pid)) {
        if (w != impl_->mainWindow) return w;
    }
    return 0;
}

}  // namespace driver
