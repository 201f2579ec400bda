#include "platform/win32/native.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>


struct TCanvas::Impl {
    TForm* form = nullptr;
    TBounds bounds = {0, 0, 0, 0};
    HDC dc = nullptr;
};

namespace platform::win32 {

namespace {

// Never destroyed: the application's forms, and their canvases, outlive other statics.
std::vector<TCanvas::Impl*>& CanvasesHoldingDeviceContexts() {
    static auto* canvases = new std::vector<TCanvas::Impl*>;
    return *canvases;
}

void ReleaseDeviceContext(TCanvas::Impl& canvas) {
    if (!canvas.dc) return;
    ReleaseDC(canvas.form->impl().window, canvas.dc);
    canvas.dc = nullptr;
}

// A device context of the form with its origin at the paint box, clipped to it.
HDC DeviceContext(TCanvas::Impl& canvas) {
    if (canvas.dc) return canvas.dc;
    TForm::Impl& form = canvas.form->impl();
    HDC dc = GetDC(form.window);
    if (!dc) throw Exception("The window cannot be drawn on");
    SetViewportOrgEx(dc, canvas.bounds.Left - form.scroll.x, canvas.bounds.Top - form.scroll.y, nullptr);
    IntersectClipRect(dc, 0, 0, canvas.bounds.Width, canvas.bounds.Height);
    canvas.dc = dc;
    CanvasesHoldingDeviceContexts().push_back(&canvas);
    return dc;
}

}  // namespace

}  // namespace platform::win32

void platform::ReleaseCanvases() {
    using namespace platform::win32;
    for (TCanvas::Impl* canvas : CanvasesHoldingDeviceContexts()) ReleaseDeviceContext(*canvas);
    CanvasesHoldingDeviceContexts().clear();
}

TCanvas::TCanvas() : impl_(std::make_unique<Impl>()) {}

TCanvas::~TCanvas() {
    auto& held = platform::win32::CanvasesHoldingDeviceContexts();
    held.erase(std::remove(held.begin(), held.end(), impl_.get()), held.end());
    platform::win32::ReleaseDeviceContext(*impl_);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    ::SetPixel(platform::win32::DeviceContext(*impl_), x, y, platform::win32::ColorRef(color));
}

TPaintBox::TPaintBox(TForm* form) : TComponent(form), canvas_(std::make_unique<TCanvas>()) {
    canvas_->impl().form = form;
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::SetBounds(const TBounds& bounds) { canvas_->impl().bounds = bounds; }

TStatusBar::TStatusBar(TForm* form) : TComponent(form), impl_(std::make_unique<Impl>()) {
    impl_->form = form;
    // Placed by the form, so that it keeps its height of the form's choosing.
    impl_->window = CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                                    WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE, 0, 0,
                                    0, 0, form->impl().window, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!impl_->window) throw Exception("The status bar cannot be created");
    form->impl().statusBar = this;
    platform::win32::AlignStatusBar(*form);
}

TStatusBar::~TStatusBar() {
    if (impl_->form->impl().statusBar == this) impl_->form->impl().statusBar = nullptr;
    DestroyWindow(impl_->window);
}

void TStatusBar::SetBounds(const TBounds& bounds) {
    impl_->height = bounds.Height;
    platform::win32::AlignStatusBar(*impl_->form);
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    const std::wstring wide = platform::win32::WideFromUiText(text);
    const auto lParam = reinterpret_cast<LPARAM>(wide.c_str());
    SendMessageW(impl_->window, SB_SETTEXTW, 255, lParam);
    // The bar is never put in simple mode, and outside it the control does not
    // draw part 255. Its one part spans the whole bar and holds nothing else, so
    // it carries the same text: that is what the user sees.
    SendMessageW(impl_->window, SB_SETTEXTW, 0, lParam);
}
