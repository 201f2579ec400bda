#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/fltk/native.h"

namespace platform::fltk {

namespace {

// The form's window made current, clipped to the paint box; the origin stays
// the window's, so every pixel is offset by hand.
void MakeCurrent(TCanvas::Impl& canvas) {
    if (canvas.current) return;
    FormWindow& window = *canvas.form->impl().window;
    if (!window.shown()) throw Exception("The window cannot be drawn on");
    window.make_current();
    const TForm::Impl& form = canvas.form->impl();
    fl_push_clip(canvas.bounds.Left - form.scrollX, ClientTop(*canvas.form) + canvas.bounds.Top - form.scrollY,
                 canvas.bounds.Width, canvas.bounds.Height);
    canvas.current = true;
    platform::HoldWindow(canvas);
}

}  // namespace

}  // namespace platform::fltk

namespace platform::backend {

void Release(TCanvas::Impl& canvas) {
    if (!canvas.current) return;
    fl_pop_clip();
    canvas.current = false;
}

// What was drawn goes to the screen now, not when the queue next fills.
void ShowDrawing() {
    if (fl_display) XFlush(fl_display);
}

void ShowText(TStatusBar& bar, const std::string& text) {
    bar.impl().box->copy_label(platform::fltk::Utf8FromUiText(text).c_str());
    bar.impl().box->redraw();
}

}  // namespace platform::backend

void TCanvas::SetPixel(int x, int y, TColor color) {
    platform::fltk::MakeCurrent(*impl_);
    const TForm::Impl& form = impl_->form->impl();
    fl_color(platform::fltk::FlColor(color));
    fl_point(impl_->bounds.Left - form.scrollX + x, platform::fltk::ClientTop(*impl_->form) + impl_->bounds.Top - form.scrollY + y);
}

TStatusBar::TStatusBar(TForm* form) : TComponent(form), impl_(std::make_unique<Impl>()) {
    impl_->form = form;
    platform::fltk::FormWindow& window = *form->impl().window;
    impl_->box = new Fl_Box(FL_THIN_DOWN_BOX, 0, 0, 10, 10, nullptr);
    impl_->box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    impl_->box->labelsize(FL_NORMAL_SIZE);
    impl_->box->color(FL_BACKGROUND_COLOR);
    window.add(impl_->box);
    form->impl().statusBar = this;
    window.Arrange();
}

TStatusBar::~TStatusBar() {
    if (impl_->form->impl().statusBar == this) impl_->form->impl().statusBar = nullptr;
    impl_->form->impl().window->remove(impl_->box);
    delete impl_->box;
}

void TStatusBar::SetBounds(const TBounds& bounds) {
    impl_->height = bounds.Height;
    impl_->form->impl().window->Arrange();
}
