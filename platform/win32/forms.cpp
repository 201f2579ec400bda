/*
 * Gives each form a top-level window whose messages find their way back to the form object. The
 * form's pointer is stored in the window as it is created, and the window procedure looks it up to
 * run menu handlers, close, paint the background, and follow sizing and scrolling. Designed sizes
 * count 96 dots to the inch and pass through Scaled on their way to the system, while scroll
 * positions are in pixels. The position is copied into the form's native part, where canvases find
 * it for their origin.
 */
#include "platform/win32/native.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"TForm";

constexpr int kScrollLine = 8;

TForm* FormOf(HWND window) { return reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

// Scroll bars appear when the client area is smaller than the controls need;
// the controls themselves neither move nor change size.
void UpdateScrollBars(TForm& form) {
    auto& part = NativePart(form);
    RECT client;
    GetClientRect(part.window, &client);
    const TForm::Extent extent = form.ControlsExtent();
    // The range includes its last value, hence the - 1. At 96 dpi an extent of 300 gives 0 to 299;
    // with a client width of 200 the position can reach 100, and from a width of 300 on the system
    // hides the bar.
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, Scaled(extent.width) - 1, static_cast<UINT>(client.right), 0, 0};
    SetScrollInfo(part.window, SB_HORZ, &info, TRUE);
    info.nMax = Scaled(extent.height) - 1;
    info.nPage = static_cast<UINT>(client.bottom);
    SetScrollInfo(part.window, SB_VERT, &info, TRUE);
    // Read back because the system pulls a position into the new range: at 100 of 300 pixels, a
    // client area that grows from 200 to 250 leaves 50.
    part.scroll = {GetScrollPos(part.window, SB_HORZ), GetScrollPos(part.window, SB_VERT)};
}

void Scroll(TForm& form, int bar, WORD request) {
    auto& part = NativePart(form);
    HWND window = part.window;
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    int position = info.nPos;
    switch (request) {
        case SB_LINEUP: position -= kScrollLine; break;
        case SB_LINEDOWN: position += kScrollLine; break;
        case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
        case SB_THUMBTRACK:
        // Taken from the scroll info, since the message itself carries only 16 bits of the
        // position.
        case SB_THUMBPOSITION: position = info.nTrackPos; break;
        // This includes SB_ENDSCROLL, which follows when the user lets go and moves nothing.
        default: return;
    }
    info.fMask = SIF_POS;
    // May lie outside the range; SetScrollInfo limits it, which is why the position is read back
    // below. A line up from 5 asks for -3 and gets 0.
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
    (bar == SB_HORZ ? part.scroll.x : part.scroll.y) = GetScrollPos(window, bar);
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    TForm* form = FormOf(window);
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE has stored the form.
    if (!form) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_COMMAND:
            // No control window and a zero high word mean a menu choice; an accelerator would have
            // 1 there.
            if (lParam == 0 && HIWORD(wParam) == 0) {
                if (TMenuItem* item = MenuItemWithId(LOWORD(wParam)); item && item->OnClick) {
                    platform::Dispatch(item, [&] { item->OnClick(item); });
                }
                return 0;
            }
            break;
        case WM_CLOSE:
            platform::Dispatch(form, [&] { form->Close(); });
            // Not passed on, because the default handling would destroy the window, which has to
            // last as long as its form.
            return 0;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(window, &client);
            HBRUSH brush = CreateSolidBrush(ColorRef(NativePart(*form).color));
            FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
            DeleteObject(brush);
            // Tells the system that the background is done.
            return 1;
        }
        case WM_SIZE:
            AlignStatusBar(*form);
            UpdateScrollBars(*form);
            return 0;
        case WM_HSCROLL:
            Scroll(*form, SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_VSCROLL:
            Scroll(*form, SB_VERT, LOWORD(wParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterFormClass() {
    // Runs for the first form only. A failure is remembered too, so every later form throws as
    // well.
    static const bool registered = [] {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = FormProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = ApplicationIcon();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered) throw Exception("The window class cannot be registered");
}

}  // namespace

HWND MainWindow() {
    TForm* form = Application->MainForm();
    return form ? NativePart(*form).window : nullptr;
}

void AlignStatusBar(TForm& form) {
    TStatusBar* bar = NativePart(form).statusBar;
    if (!bar) return;
    RECT client;
    GetClientRect(NativePart(form).window, &client);
    const auto& part = NativePart(*bar);
    const int height = Scaled(part.height);
    // The bar is created with CCS_NORESIZE and does not follow the window by itself. At 96 dpi, a
    // bar 20 high in a client area of 200 goes to 180, over the full width.
    MoveWindow(part.window, 0, client.bottom - height, client.right, height, TRUE);
}

// Pixels for a designed length. The resolution is read once, with 96 standing in if it cannot be
// had. MulDiv rounds to the nearest: at 120 dpi, 19 becomes 24. The sign is kept, so negative font
// heights scale as well.
int Scaled(int designed) {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int found = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) ReleaseDC(nullptr, screen);
        return found > 0 ? found : 96;
    }();
    return MulDiv(designed, dpi, 96);
}

}  // namespace platform::win32

TForm::TForm(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>()) {
    platform::win32::RegisterFormClass();
    impl_->window = CreateWindowExW(0, platform::win32::kFormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), this);
    if (!impl_->window) throw Exception("The window cannot be created");
}

TForm::~TForm() {
    // The controls' windows and the menu go before the window that holds them.
    ::SetMenu(impl_->window, nullptr);
    // Not left to the base class: the status bar's destructor still reads the form's impl_, which
    // is gone by the time ~TComponent runs. The menu is detached above because DestroyWindow would
    // destroy it too.
    DestroyComponents();
    DestroyWindow(impl_->window);
    if (impl_->font) DeleteObject(impl_->font);
}

void TForm::SetBounds(const TBounds& b) {
    using platform::win32::Scaled;
    // Only the size is scaled; the position is taken as screen pixels.
    SetWindowPos(impl_->window, nullptr, b.Left, b.Top, Scaled(b.Width), Scaled(b.Height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetCaption(const std::string& caption) {
    SetWindowTextW(impl_->window, platform::win32::WideFromUiText(caption).c_str());
}

void TForm::SetColor(TColor color) {
    impl_->color = color;
    InvalidateRect(impl_->window, nullptr, TRUE);
}

void TForm::SetFont(const TFont& font) {
    HFONT handle = CreateFontW(platform::win32::Scaled(font.Height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<DWORD>(font.Charset),
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                               platform::win32::WideFromUiText(font.Name).c_str());
    if (impl_->font) DeleteObject(impl_->font);
    impl_->font = handle;
    SendMessageW(impl_->window, WM_SETFONT, reinterpret_cast<WPARAM>(handle), FALSE);
}

void TForm::SetMenu(TMainMenu* menu) { ::SetMenu(impl_->window, menu ? platform::NativePart(*menu).bar : nullptr); }

void platform::backend::Hide(TForm& form) { ShowWindow(platform::NativePart(form).window, SW_HIDE); }

void platform::backend::Arrange(TForm& form) {
    platform::win32::AlignStatusBar(form);
    platform::win32::UpdateScrollBars(form);
}
