/*
 * Checks the main window before any command is given: its caption, place, menus and status bar,
 * and the scroll bars as its size changes.
 */
#include "running_tolvane.h"

namespace {

using Texts = std::vector<std::string>;

TEST_F(RunningTolvane, OpensAsDesignedWithItsMenuAndAnEmptyStatusText) {
    RunWith([](driver::Window window) {
        EXPECT_EQ(driver::Caption(window), "Tolvane");
        const driver::Rect bounds = driver::WindowBounds(window);
        EXPECT_EQ(bounds.left, 192);
        EXPECT_EQ(bounds.top, 114);

        EXPECT_EQ(driver::MenuBarTexts(window), Texts{"ファイル(&F)"});
        EXPECT_EQ(driver::FileMenuTexts(window),
                  (Texts{"BMPファイルの読み込み(&L)", "MIFファイルへ書き出し(&S)", "プログラム終了(&X)"}));

        const driver::Rect client = driver::ClientArea(window);
        const driver::Rect bar = driver::StatusBarBounds(window);
        // Both rectangles are in client coordinates, so the bar's edges compare directly with
        // those of the client area: full width, at the bottom.
        EXPECT_EQ(bar.left, 0);
        EXPECT_EQ(bar.right, client.right);
        EXPECT_EQ(bar.bottom, client.bottom);
        EXPECT_EQ(bar.bottom - bar.top, 19);
        EXPECT_EQ(driver::StatusText(window), "");
    });
}

TEST_F(RunningTolvane, ShowsScrollBarsOnlyWhileTheClientAreaIsTooSmallForTheControls) {
    RunWith([](driver::Window window) {
        const auto shown = [&] {
            const driver::ScrollBars bars = driver::ScrollBarsShown(window);
            return std::make_pair(bars.horizontal, bars.vertical);
        };
        EXPECT_EQ(shown(), std::make_pair(false, false));
        driver::Resize(window, 300, 100);
        // Lets the window's thread take up the new size before the bars are read.
        driver::WaitForIdle(window);
        EXPECT_EQ(shown(), std::make_pair(true, true));
        // Growing the window again checks that the bars also go away, not only that they appear.
        driver::Resize(window, 599, 178);
        driver::WaitForIdle(window);
        EXPECT_EQ(shown(), std::make_pair(false, false));
    });
}

}  // namespace
