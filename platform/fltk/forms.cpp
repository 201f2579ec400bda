#include <FL/Fl.H>
#include <FL/x.H>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>

#include "platform/fltk/native.h"

namespace platform::fltk {

namespace {

constexpr int kMenuBarHeight = 20;

// The frame of a sizeable Windows window with its caption, for which the
// form's outer size is designed. With no window manager there is no frame,
// and the window takes the client area that Windows would give it, plus the
// menu bar.
struct Frame {
    int left, right, top, bottom;
};
constexpr Frame kWindowsFrame = {4, 4, 30, 4};

// The frame that the window manager has drawn around `window`, if it says.
bool FrameExtents(::Window window, Frame& frame) {
    static const Atom extents = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
    Atom type;
    int format;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(fl_display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) != Success || !data) {
        return false;
    }
    const bool found = count == 4 && format == 32;
    if (found) {
        const auto* values = reinterpret_cast<const long*>(data);
        frame = {int(values[0]), int(values[1]), int(values[2]), int(values[3])};
    }
    XFree(data);
    return found;
}

// Windows' own sizes are those of the whole window; once a window manager has
// framed the window, its client area is fitted so that the whole takes them.
int FitToFrame(void* event, void*) {
    const auto* e = static_cast<const XEvent*>(event);
    static const Atom extents = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
    if (e->type != PropertyNotify || e->xproperty.atom != extents) return 0;
    Fl_Window* window = fl_find(e->xproperty.window);
    auto* form = dynamic_cast<FormWindow*>(window);
    Frame frame;
    if (!form || !FrameExtents(e->xproperty.window, frame)) return 0;
    const TBounds& designed = NativePart(form->form).designed;
    form->resize(designed.Left + frame.left, designed.Top + frame.top, designed.Width - frame.left - frame.right,
                 designed.Height - frame.top - frame.bottom);
    return 0;
}

void InstallFrameWatch() {
    static const bool installed = [] {
        Fl::add_system_handler(FitToFrame, nullptr);
        return true;
    }();
    (void)installed;
}

void WindowClosed(Fl_Widget* widget, void*) {
    // FLTK closes a window on Escape too; on Windows only the close box,
    // Alt+F4 and the system menu do.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    TForm& form = static_cast<FormWindow*>(widget)->form;
    platform::Dispatch(&form, [&] { form.Close(); });
}

void Scrolled(Fl_Widget*, void* data) {
    auto* window = static_cast<FormWindow*>(data);
    auto& form = NativePart(window->form);
    form.scrollX = window->horizontal.visible() ? window->horizontal.value() : 0;
    form.scrollY = window->vertical.visible() ? window->vertical.value() : 0;
    window->redraw();
}

// Fontconfig names: the first that is installed is taken.
constexpr std::array<const char*, 4> kJapaneseFonts = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic"};

bool Installed(const FcChar8* family, const FcChar8* language) {
    FcPattern* pattern = FcPatternCreate();
    if (family) FcPatternAddString(pattern, FC_FAMILY, family);
    if (language) FcPatternAddString(pattern, FC_LANG, language);
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return found;
}

// A font with Japanese glyphs: one of the known ones, or else any that covers
// Japanese. With none, FLTK's own font stays and the texts show as boxes.
std::string JapaneseFontName() {
    if (!FcInit()) return {};
    for (const char* name : kJapaneseFonts) {
        if (Installed(reinterpret_cast<const FcChar8*>(name), nullptr)) return name;
    }
    std::string any;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, properties)) {
        FcChar8* family = nullptr;
        if (fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &family) == FcResultMatch)
            any = reinterpret_cast<const char*>(family);
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return any;
}

}  // namespace

FormWindow::FormWindow(TForm& owner)
    : Fl_Window(0, 0, 100, 100),
      form(owner),
      menuBar(0, 0, 100, kMenuBarHeight),
      horizontal(0, 0, 10, 10),
      vertical(0, 0, 10, 10) {
    end();
    box(FL_FLAT_BOX);
    color(FL_BACKGROUND_COLOR);
    callback(WindowClosed);
    // Resizable by the user, while the controls keep their places.
    size_range(1, 1);
    menuBar.hide();
    horizontal.type(FL_HORIZONTAL);
    for (Fl_Scrollbar* bar : {&horizontal, &vertical}) {
        bar->hide();
        bar->callback(Scrolled, this);
    }
}

void FormWindow::resize(int x, int y, int w, int h) {
    Fl_Window::resize(x, y, w, h);
    Arrange();
}

void FormWindow::Arrange() {
    const int top = menuBar.visible() ? kMenuBarHeight : 0;
    menuBar.resize(0, 0, w(), kMenuBarHeight);
    const int size = Fl::scrollbar_size();
    int clientW = w(), clientH = h() - top;
    // A scroll bar takes room from the other direction, which may then need its own.
    const TForm::Extent extent = form.ControlsExtent();
    bool needH = clientW < extent.width, needV = clientH < extent.height;
    if (needH) clientH -= size;
    if (!needV && clientH < extent.height) needV = true;
    if (needV) clientW -= size;
    if (!needH && clientW < extent.width) {
        needH = true;
        clientH -= size;
    }
    clientW = std::max(clientW, 0);
    clientH = std::max(clientH, 0);
    horizontal.resize(0, top + clientH, clientW, size);
    horizontal.value(std::min(horizontal.value(), std::max(extent.width - clientW, 0)), clientW, 0, extent.width);
    vertical.resize(clientW, top, size, clientH);
    vertical.value(std::min(vertical.value(), std::max(extent.height - clientH, 0)), clientH, 0, extent.height);
    needH ? horizontal.show() : horizontal.hide();
    needV ? vertical.show() : vertical.hide();
    auto& part = NativePart(form);
    part.scrollX = needH ? horizontal.value() : 0;
    part.scrollY = needV ? vertical.value() : 0;
    if (TStatusBar* bar = part.statusBar) {
        const auto& barPart = NativePart(*bar);
        barPart.box->resize(0, top + clientH - barPart.height, clientW, barPart.height);
    }
    redraw();
}

int ClientTop(const TForm& form) { return NativePart(form).window->menuBar.visible() ? kMenuBarHeight : 0; }

FormWindow* MainWindow() {
    TForm* form = Application->MainForm();
    return form ? NativePart(*form).window : nullptr;
}

Fl_Color FlColor(TColor color) {
    if (color == clBtnFace) return FL_BACKGROUND_COLOR;
    if (color & 0x80000000u) return FL_FOREGROUND_COLOR;
    return fl_rgb_color(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace platform::fltk

TForm::TForm(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>()) {
    impl_->window = new platform::fltk::FormWindow(*this);
    platform::fltk::InstallFrameWatch();
}

TForm::~TForm() {
    // The menu bar shows the items' texts: it goes blank before they go.
    impl_->window->menuBar.menu(nullptr);
    DestroyComponents();
    delete impl_->window;
}

void TForm::SetBounds(const TBounds& b) {
    using platform::fltk::kWindowsFrame;
    impl_->designed = b;
    const int menu = platform::fltk::ClientTop(*this);
    impl_->window->resize(b.Left, b.Top, b.Width - kWindowsFrame.left - kWindowsFrame.right,
                          b.Height - kWindowsFrame.top - kWindowsFrame.bottom - platform::fltk::kMenuBarHeight + menu);
}

void TForm::SetCaption(const std::string& caption) {
    impl_->window->copy_label(platform::fltk::Utf8FromUiText(caption).c_str());
}

void TForm::SetColor(TColor color) {
    impl_->window->color(platform::fltk::FlColor(color));
    impl_->window->redraw();
}

void TForm::SetFont(const TFont& font) {
    // FLTK's one sans-serif face serves every text of the program, its
    // dialogs and boxes included.
    static const std::string chosen = platform::fltk::JapaneseFontName();
    // A leading space: FLTK reads a first "I", "B" or "P" as the style.
    static const std::string flName = " " + chosen;
    if (!chosen.empty()) Fl::set_font(FL_HELVETICA, flName.c_str());
    FL_NORMAL_SIZE = font.Height < 0 ? -font.Height : font.Height;
    impl_->window->labelsize(FL_NORMAL_SIZE);
    impl_->window->menuBar.textsize(FL_NORMAL_SIZE);
    if (impl_->statusBar) platform::NativePart(*impl_->statusBar).box->labelsize(FL_NORMAL_SIZE);
}

void TForm::SetMenu(TMainMenu* menu) {
    if (impl_->menu) platform::NativePart(*impl_->menu).form = nullptr;
    impl_->menu = menu;
    auto& window = *impl_->window;
    const bool hadBar = window.menuBar.visible();
    if (menu) {
        platform::NativePart(*menu).form = this;
        platform::fltk::Rebuild(*menu);
        window.menuBar.show();
    } else {
        window.menuBar.menu(nullptr);
        window.menuBar.hide();
    }
    // The menu bar takes its height from the window, not from the client area.
    const int change = (window.menuBar.visible() ? 1 : 0) - (hadBar ? 1 : 0);
    window.resize(window.x(), window.y(), window.w(), window.h() + change * platform::fltk::kMenuBarHeight);
}

void platform::backend::Hide(TForm& form) { platform::NativePart(form).window->hide(); }

void platform::backend::Arrange(TForm& form) { platform::NativePart(form).window->Arrange(); }
