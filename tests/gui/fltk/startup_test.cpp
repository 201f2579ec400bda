// What only the native window has: with no window manager to frame it, it
// takes the client area that the Windows frame would leave, plus its menu bar.
#include "running_tolvane.h"

// After GoogleTest: X11 defines None.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

TEST_F(RunningTolvane, TakesTheClientAreaOfTheDesignedWindowWhenNothingFramesIt) {
    RunWith([](driver::Window window) {
        const driver::Rect client = driver::ClientArea(window);
        EXPECT_EQ(client.right - client.left, 591);
        EXPECT_EQ(client.bottom - client.top, 124);
        // The status bar's designed place in that client area.
        EXPECT_EQ(driver::StatusBarBounds(window).top, 105);
    });
}

// What a dock matches to the desktop entry's StartupWMClass.
TEST_F(RunningTolvane, CarriesTheWindowClassOfItsDesktopEntry) {
    RunWith([](driver::Window window) {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XClassHint hint = {};
        ASSERT_TRUE(XGetClassHint(display, static_cast<::Window>(window), &hint));
        EXPECT_STREQ(hint.res_name, "tolvane");
        EXPECT_STREQ(hint.res_class, "Tolvane");
        XFree(hint.res_name);
        XFree(hint.res_class);
        XCloseDisplay(display);
    });
}

}  // namespace
