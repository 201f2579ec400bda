#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <vector>

#include "platform/fltk/native.h"

struct TCanvas::Impl {
    TForm* form = nullptr;
    TBounds bounds = {0, 0, 0, 0};
    bool current = false;  // the window is current and clipped to the paint box
};

namespace platform::fltk {

namespace {

// Never destroyed: the application's forms, and their canvases, outlive other statics.
std::vector<TCanvas::Impl*>& CurrentCanvases() {
    static auto* canvases = new std::vector<TCanvas::Impl*>;
    return *canvases;
}

void Release(TCanvas::Impl& canvas) {
    if (!canvas.current) return;
    fl_pop_clip();
    canvas.current = false;
}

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
    CurrentCanvases().push_back(&canvas);
}

}  // namespace

}  // namespace platform::fltk

void platform::ReleaseCanvases() {
    using namespace platform::fltk;
    for (TCanvas::Impl* canvas : CurrentCanvases()) Release(*canvas);
    CurrentCanvases().clear();
    // What was drawn goes to the screen now, not when the queue next fills.
    if (fl_display) XFlush(fl_display);
}

TCanvas::TCanvas() : impl_(std::make_unique<Impl>()) {}

TCanvas::~TCanvas() {
    auto& current = platform::fltk::CurrentCanvases();
    current.erase(std::remove(current.begin(), current.end(), impl_.get()), current.end());
    platform::fltk::Release(*impl_);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    platform::fltk::MakeCurrent(*impl_);
    const TForm::Impl& form = impl_->form->impl();
    fl_color(platform::fltk::FlColor(color));
    fl_point(impl_->bounds.Left - form.scrollX + x, platform::fltk::ClientTop(*impl_->form) + impl_->bounds.Top - form.scrollY + y);
}

TPaintBox::TPaintBox(TForm* form) : TComponent(form), canvas_(std::make_unique<TCanvas>()) {
    canvas_->impl().form = form;
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::SetBounds(const TBounds& bounds) { canvas_->impl().bounds = bounds; }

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

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    impl_->box->copy_label(platform::fltk::Utf8FromUiText(text).c_str());
    impl_->box->redraw();
}
