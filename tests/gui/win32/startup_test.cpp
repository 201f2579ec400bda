// What only the Win32 window has: a frame of Windows' own sizes and the
// status-bar control's settings.
#include <windows.h>
#include <commctrl.h>

#include "running_tolvane.h"

namespace {

HWND H(driver::Window window) { return reinterpret_cast<HWND>(window); }

TEST_F(RunningTolvane, TakesTheDesignedSizeFrameIncludedAndASizeGripNotInSimpleMode) {
    RunWith([](driver::Window window) {
        const driver::Rect bounds = driver::WindowBounds(window);
        EXPECT_EQ(bounds.right - bounds.left, 599);
        EXPECT_EQ(bounds.bottom - bounds.top, 178);
        HWND status = FindWindowExW(H(window), nullptr, STATUSCLASSNAMEW, nullptr);
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(GetWindowLongW(status, GWL_STYLE) & SBARS_SIZEGRIP);
        // Not in simple mode: the text of part 0 is the one drawn.
        EXPECT_FALSE(SendMessageW(status, SB_ISSIMPLE, 0, 0));
    });
}

}  // namespace
