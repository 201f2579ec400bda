// At more dots per inch than the 96 the form is laid out for: the layout
// grows with the fonts, so that the menu and the status text show whole, and
// the preview stays one screen pixel per strip pixel.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

#include "running_tolvane.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

HWND H(driver::Window window) { return reinterpret_cast<HWND>(window); }

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class HighDpi : public RunningTolvane {
protected:
    fixture::TempDir dir;
};

TEST_F(HighDpi, MenuAndStatusTextShowWholeAndThePreviewStaysOnePixelPerStripPixel) {
    const char* expected = std::getenv("TOLVANE_EXPECTED_DPI");
    ASSERT_NE(expected, nullptr) << "run under a prefix made with TOLVANE_WINE_DPI";
    const int dpi = ScreenDpi();
    ASSERT_EQ(dpi, std::atoi(expected)) << "the prefix's LogPixels did not take";
    const auto scaled = [dpi](int designed) { return MulDiv(designed, dpi, 96); };

    fixture::Bytes pixels = fixture::AllOnes();
    for (int x = 0; x < 512; x += 5) fixture::SetPixel(pixels, x, (x / 5) % 16, 0);
    const std::string bmp = dir / "strip.bmp";
    fixture::WriteFile(bmp, fixture::StripFile(pixels));
    RunWith([&](driver::Window window) {
        driver::Load(window, bmp);
        ASSERT_EQ(driver::StatusText(window), "読み込み終了");

        RECT windowRect, client;
        GetWindowRect(H(window), &windowRect);
        GetClientRect(H(window), &client);
        // The menu bar's entry lies whole in the window.
        RECT entry;
        ASSERT_TRUE(GetMenuItemRect(H(window), GetMenu(H(window)), 0, &entry));
        EXPECT_TRUE(Inside(entry, windowRect));

        // The status text's part is as high as the characters of the bar's font.
        HWND status = FindWindowExW(H(window), nullptr, STATUSCLASSNAMEW, nullptr);
        ASSERT_NE(status, nullptr);
        RECT part;
        SendMessageW(status, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
        HDC dc = GetDC(status);
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(status, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        ReleaseDC(status, dc);
        EXPECT_GE(part.bottom - part.top, metrics.tmHeight);
        // The bar lies whole in the client area, below the preview, with no scroll bar.
        RECT bar;
        GetWindowRect(status, &bar);
        MapWindowPoints(nullptr, H(window), reinterpret_cast<POINT*>(&bar), 2);
        EXPECT_TRUE(Inside(bar, client));
        EXPECT_GE(bar.top, scaled(44 + 16));
        const driver::ScrollBars bars = driver::ScrollBarsShown(window);
        EXPECT_FALSE(bars.horizontal || bars.vertical);

        // One screen pixel per strip pixel, where the layout put the preview.
        const int left = scaled(36), top = scaled(44);
        const auto shown = driver::ClientPixels(window, {left, top, left + 512, top + 16});
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 512; ++x) {
                const driver::Colour colour = fixture::PixelValue(pixels, x, y) ? driver::kWhite : driver::kBlack;
                ASSERT_EQ(shown[static_cast<std::size_t>(y * 512 + x)], colour) << "strip pixel (" << x << ", " << y << ")";
            }
        }
        const auto beside = driver::ClientPixels(window, {left + 512, top, left + 513, top + 16});
        for (const driver::Colour colour : beside) EXPECT_EQ(colour, driver::ButtonFace()) << "drawn past the strip";
    });
}

}  // namespace
