// What only the native window has: with no window manager to frame it, it
// takes the client area that the Windows frame would leave, plus its menu bar.
#include "running_tolvane.h"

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

}  // namespace
