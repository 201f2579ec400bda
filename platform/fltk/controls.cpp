/*
 * Draws canvas pixels and the status bar with FLTK. The first pixel makes the form's window
 * current and pushes a clip, and later ones reuse that hold. ReleaseCanvases ends it through
 * Release after each handler, so a handler can draw many pixels at the cost of one setup.
 */
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <vector>

#include "platform/fltk/native.h"

namespace platform::fltk {

namespace {

// The form's window made current, clipped to the paint box; the origin stays
// the window's, so every pixel is offset by hand.
void MakeCurrent(TCanvas& canvas) {
    auto& part = NativePart(canvas);
    // Without this, each pixel would push another clip and list the canvas again, while Release
    // pops just one.
    if (part.current) return;
    const auto& form = NativePart(*part.form);
    FormWindow& window = *form.window;
    if (!window.shown()) throw Exception("The window cannot be drawn on");
    window.make_current();
    fl_push_clip(part.bounds.Left - form.scrollX, ClientTop(*part.form) + part.bounds.Top - form.scrollY,
                 part.bounds.Width, part.bounds.Height);
    part.current = true;
    platform::HoldWindow(canvas);
}

}  // namespace

}  // namespace platform::fltk

namespace platform::backend {

void Release(TCanvas& canvas) {
    auto& part = NativePart(canvas);
    // The canvas destructor calls this too, held or not; an unmatched pop would upset FLTK's clip
    // stack.
    if (!part.current) return;
    fl_pop_clip();
    part.current = false;
}

// What was drawn goes to the screen now, not when the queue next fills.
void ShowDrawing() {
    if (fl_display) XFlush(fl_display);
}

void ShowText(TStatusBar& bar, const std::string& text) {
    Fl_Box& box = *NativePart(bar).box;
    // FLTK must copy the label, as the converted string dies with this statement.
    box.copy_label(platform::fltk::Utf8FromUiText(text).c_str());
    box.redraw();
}

}  // namespace platform::backend

void TCanvas::SetPixel(int x, int y, TColor color) {
    platform::fltk::MakeCurrent(*this);
    const auto& form = platform::NativePart(*impl_->form);
    fl_color(platform::fltk::FlColor(color));
    // With Left 10, scrollX 4 and x 3, the pixel lands at window column 9.
    fl_point(impl_->bounds.Left - form.scrollX + x, platform::fltk::ClientTop(*impl_->form) + impl_->bounds.Top - form.scrollY + y);
}

TStatusBar::TStatusBar(TForm* form) : TComponent(form), impl_(std::make_unique<Impl>()) {
    impl_->form = form;
    platform::fltk::FormWindow& window = *platform::NativePart(*form).window;
    impl_->box = new Fl_Box(FL_THIN_DOWN_BOX, 0, 0, 10, 10, nullptr);
    impl_->box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    impl_->box->labelsize(FL_NORMAL_SIZE);
    impl_->box->color(FL_BACKGROUND_COLOR);
    window.add(impl_->box);
    platform::NativePart(*form).statusBar = this;
    window.Arrange();
}

TStatusBar::~TStatusBar() {
    auto& form = platform::NativePart(*impl_->form);
    // Another bar may have taken the form's place for it since, and that one stays registered.
    if (form.statusBar == this) form.statusBar = nullptr;
    form.window->remove(impl_->box);
    delete impl_->box;
}

void TStatusBar::SetBounds(const TBounds& bounds) {
    impl_->height = bounds.Height;
    platform::NativePart(*impl_->form).window->Arrange();
}
