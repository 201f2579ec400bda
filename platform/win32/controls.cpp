#include "platform/win32/native.h"

#include <commctrl.h>

#include "platform/backend.h"

namespace platform::win32 {

namespace {

// A device context of the form with its origin at the paint box, clipped to it.
HDC DeviceContext(TCanvas::Impl& canvas) {
    if (canvas.dc) return canvas.dc;
    TForm::Impl& form = canvas.form->impl();
    HDC dc = GetDC(form.window);
    if (!dc) throw Exception("The window cannot be drawn on");
    SetViewportOrgEx(dc, Scaled(canvas.bounds.Left) - form.scroll.x, Scaled(canvas.bounds.Top) - form.scroll.y, nullptr);
    IntersectClipRect(dc, 0, 0, Scaled(canvas.bounds.Width), Scaled(canvas.bounds.Height));
    canvas.dc = dc;
    platform::HoldWindow(canvas);
    return dc;
}

}  // namespace

}  // namespace platform::win32

namespace platform::backend {

void Release(TCanvas::Impl& canvas) {
    if (!canvas.dc) return;
    ReleaseDC(canvas.form->impl().window, canvas.dc);
    canvas.dc = nullptr;
}

// GDI draws at once.
void ShowDrawing() {}

void ShowText(TStatusBar& bar, const std::string& text) {
    const std::wstring wide = platform::win32::WideFromUiText(text);
    const auto lParam = reinterpret_cast<LPARAM>(wide.c_str());
    SendMessageW(bar.impl().window, SB_SETTEXTW, 255, lParam);
    // The bar is never put in simple mode, and outside it the control does not
    // draw part 255. Its one part spans the whole bar and holds nothing else, so
    // it carries the same text: that is what the user sees.
    SendMessageW(bar.impl().window, SB_SETTEXTW, 0, lParam);
}

}  // namespace platform::backend

void TCanvas::SetPixel(int x, int y, TColor color) {
    ::SetPixel(platform::win32::DeviceContext(*impl_), x, y, platform::win32::ColorRef(color));
}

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
