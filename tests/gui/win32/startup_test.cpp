
#include "running_tolvane.h"

#include <commctrl.h>

namespace {

RECT ClientRectOf(HWND child, HWND parent) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(RunningTolvane, OpensAsDesignedWithItsMenuAndAnEmptyStatusText) {
    RunWith([](HWND window) {
        EXPECT_EQ(driver::WindowText(window), L"Tolvane");
        RECT bounds;
        GetWindowRect(window, &bounds);
        EXPECT_EQ(bounds.left, 192);
        EXPECT_EQ(bounds.top, 114);
        EXPECT_EQ(bounds.right - bounds.left, 599);
        EXPECT_EQ(bounds.bottom - bounds.top, 178);

        HMENU bar = GetMenu(window);
        ASSERT_EQ(GetMenuItemCount(bar), 1);
        EXPECT_EQ(driver::MenuText(bar, 0), L"ファイル(&F)");
        HMENU file = GetSubMenu(bar, 0);
        ASSERT_EQ(GetMenuItemCount(file), 3);
        EXPECT_EQ(driver::MenuText(file, 0), L"BMPファイルの読み込み(&L)");
        EXPECT_EQ(driver::MenuText(file, 1), L"MIFファイルへ書き出し(&S)");
        EXPECT_EQ(driver::MenuText(file, 2), L"プログラム終了(&X)");

        HWND status = driver::StatusBarOf(window);
        ASSERT_NE(status, nullptr);
        RECT client;
        GetClientRect(window, &client);
        const RECT bar19 = ClientRectOf(status, window);
        EXPECT_EQ(bar19.left, 0);
        EXPECT_EQ(bar19.right, client.right);
        EXPECT_EQ(bar19.bottom, client.bottom);
        EXPECT_EQ(bar19.bottom - bar19.top, 19);
        EXPECT_TRUE(GetWindowLongW(status, GWL_STYLE) & SBARS_SIZEGRIP);
        // Not in simple mode: the text of part 0 is the one drawn.
        EXPECT_FALSE(SendMessageW(status, SB_ISSIMPLE, 0, 0));
        EXPECT_EQ(driver::StatusText(window), L"");
    });
}

TEST_F(RunningTolvane, ShowsScrollBarsOnlyWhileTheClientAreaIsTooSmallForTheControls) {
    RunWith([](HWND window) {
        const auto scrollBars = [&] { return GetWindowLongW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
        EXPECT_EQ(scrollBars(), 0);
        SetWindowPos(window, nullptr, 0, 0, 300, 100, SWP_NOMOVE | SWP_NOZORDER);
        driver::WaitForIdle(window);
        EXPECT_EQ(scrollBars(), WS_HSCROLL | WS_VSCROLL);
        SetWindowPos(window, nullptr, 0, 0, 599, 178, SWP_NOMOVE | SWP_NOZORDER);
        driver::WaitForIdle(window);
        EXPECT_EQ(scrollBars(), 0);
    });
}

}  // namespace
