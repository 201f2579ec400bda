#include "platform/win32/native.h"

#include <commctrl.h>

namespace platform::win32 {

namespace {

// A device context of the form with its origin at the paint box, clipped to it.
HDC DeviceContext(TCanvas& canvas) {
    auto& part = NativePart(canvas);
    if (part.dc) return part.dc;
    auto& form = NativePart(*part.form);
    HDC dc = GetDC(form.window);
    if (!dc) throw Exception("The window cannot be drawn on");
    SetViewportOrgEx(dc, Scaled(part.bounds.Left) - form.scroll.x, Scaled(part.bounds.Top) - form.scroll.y, nullptr);
    IntersectClipRect(dc, 0, 0, Scaled(part.bounds.Width), Scaled(part.bounds.Height));
    part.dc = dc;
    platform::HoldWindow(canvas);
    return dc;
}

}  // namespace

}  // namespace platform::win32

namespace platform::backend {

void Release(TCanvas& canvas) {
    auto& part = NativePart(canvas);
    if (!part.dc) return;
    ReleaseDC(NativePart(*part.form).window, part.dc);
    part.dc = nullptr;
}

// GDI draws at once.
void ShowDrawing() {}

void ShowText(TStatusBar& bar, const std::string& text) {
    const std::wstring wide = platform::win32::WideFromUiText(text);
    const auto lParam = reinterpret_cast<LPARAM>(wide.c_str());
    HWND window = NativePart(bar).window;
    SendMessageW(window, SB_SETTEXTW, 255, lParam);
    // The bar is never put in simple mode, and outside it the control does not
    // draw part 255. Its one part spans the whole bar and holds nothing else, so
    // it carries the same text: that is what the user sees.
    SendMessageW(window, SB_SETTEXTW, 0, lParam);
}

}  // namespace platform::backend

void TCanvas::SetPixel(int x, int y, TColor color) {
    ::SetPixel(platform::win32::DeviceContext(*this), x, y, platform::win32::ColorRef(color));
}

TStatusBar::TStatusBar(TForm* form) : TComponent(form), impl_(std::make_unique<Impl>()) {
    impl_->form = form;
    // Placed by the form, so that it keeps its height of the form's choosing.
    impl_->window = CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                                    WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE, 0, 0,
                                    0, 0, platform::NativePart(*form).window, nullptr, GetModuleHandleW(nullptr),
                                    nullptr);
    if (!impl_->window) throw Exception("The status bar cannot be created");
    platform::NativePart(*form).statusBar = this;
    platform::win32::AlignStatusBar(*form);
}

TStatusBar::~TStatusBar() {
    auto& form = platform::NativePart(*impl_->form);
    if (form.statusBar == this) form.statusBar = nullptr;
    DestroyWindow(impl_->window);
}

void TStatusBar::SetBounds(const TBounds& bounds) {
    impl_->height = bounds.Height;
    platform::win32::AlignStatusBar(*impl_->form);
}
