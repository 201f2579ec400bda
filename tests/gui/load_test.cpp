/*
 * Drives the load command through its dialog and judges it by the pixels in the window, the status
 * text and the name that the save dialog then proposes. Bitmaps are written into a temporary
 * folder, and the window is worked from the callback given to RunWith. Showing turns pixel data
 * into the colours expected in a fixed part of the client area; Shows reads that part from the
 * window and compares. Showing, Blank and Shows count pixels in the same row-by-row order, so an
 * index means the same place in each.
 */
#include <sstream>

#include "running_tolvane.h"
#include "strip_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;

using driver::Colour;
using driver::kBlack;
using driver::kWhite;
// The paint box with a margin of two pixels, in client coordinates.
constexpr driver::Rect kPreviewWithMargin = {34, 42, 550, 62};

// What the area shows for `pixelData`: the strip at 36, 44, the form's colour around it.
std::vector<Colour> Showing(const Bytes& pixelData) {
    std::vector<Colour> pixels;
    for (int y = kPreviewWithMargin.top; y < kPreviewWithMargin.bottom; ++y) {
        for (int x = kPreviewWithMargin.left; x < kPreviewWithMargin.right; ++x) {
            // The strip covers 36 to 547 across and 44 to 59 down. The first pixel of the area,
            // (34, 42), gives px = -2 and py = -2 and counts as margin. PixelValue is asked only
            // for coordinates inside the strip.
            const int px = x - 36, py = y - 44;
            const bool inStrip = px >= 0 && px < 512 && py >= 0 && py < 16;
            pixels.push_back(!inStrip ? driver::ButtonFace()
                                      : fixture::PixelValue(pixelData, px, py) ? kWhite : kBlack);
        }
    }
    return pixels;
}

// 516 by 20 is the size of kPreviewWithMargin, and has to change with it.
std::vector<Colour> Blank() { return std::vector<Colour>(516 * 20, driver::ButtonFace()); }

// Compares whole areas, naming the first pixel that differs.
::testing::AssertionResult Shows(driver::Window window, const std::vector<Colour>& expected) {
    const auto shown = driver::ClientPixels(window, kPreviewWithMargin);
    // Index 517 gives 517 % 516 = 1 and 517 / 516 = 1, which is the client pixel (35, 43).
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (shown[i] != expected[i]) {
            std::ostringstream where;
            where << "pixel (" << int(i % 516) + kPreviewWithMargin.left << ", " << int(i / 516) + kPreviewWithMargin.top
                  << ") of the client area is " << std::hex << shown[i] << ", not " << expected[i];
            return ::testing::AssertionFailure() << where.str();
        }
    }
    return ::testing::AssertionSuccess();
}

// All ones but a single 0 pixel at (17, 3), and row 0 starting with the bytes 0x12 0x34.
Bytes MarkedStrip() {
    Bytes pixels = fixture::AllOnes();
    fixture::SetPixel(pixels, 17, 3, 0);
    // The data starts with the bottom row and has 64 bytes to a row, so row 0 of the drawing
    // begins at 15 * 64 = 960. 0x12 is 00010010 in binary: three black pixels, then a white one.
    pixels[960] = 0x12;
    pixels[961] = 0x34;
    return pixels;
}

class LoadCommand : public RunningTolvane {
protected:
    fixture::TempDir dir;
    std::string Strip(const std::string& name, const Bytes& pixels) {
        fixture::WriteFile(dir / name, fixture::StripFile(pixels));
        return dir / name;
    }
};

TEST_F(LoadCommand, DrawsTheStripInThePaintBoxAndProposesTheMifName) {
    const Bytes pixels = MarkedStrip();
    const std::string bmp = Strip("strip.bmp", pixels);
    RunWith([&](driver::Window window) {
        driver::Load(window, bmp);
        EXPECT_EQ(driver::StatusText(window), "読み込み終了");
        EXPECT_TRUE(Shows(window, Showing(pixels)));
        // The strip without its margin, 512 pixels to a row, so the pixel (x, y) is at y * 512 +
        // x, and front and back are opposite corners.
        const auto shown = driver::ClientPixels(window, {36, 44, 548, 60});
        EXPECT_EQ(shown.front(), kBlack) << "(0, 0): the high bit of 0x12";
        EXPECT_EQ(shown.back(), kWhite) << "(511, 15)";
        EXPECT_EQ(shown[3 * 512 + 17], kBlack) << "(17, 3)";
        const std::string proposed = driver::ProposedName(window, driver::kSave);
        // A dialog may give the proposal as a full path, with either kind of slash, or as the bare
        // name.
        EXPECT_TRUE(proposed == dir / "strip.mif" || proposed == driver::UserPath(dir / "strip.mif") ||
                    proposed == "strip.mif")
            << proposed;
    });
}

TEST_F(LoadCommand, CancelledLeavesEverythingButTheStatusTextAsItWas) {
    // The marked strip has both black and white pixels, so a preview that was cleared by the
    // cancelled command would fail the comparison.
    const Bytes pixels = MarkedStrip();
    const std::string bmp = Strip("strip.bmp", pixels);
    RunWith([&](driver::Window window) {
        driver::Load(window, bmp);
        const std::string proposed = driver::ProposedName(window, driver::kSave);
        driver::Cancel(window, driver::kLoad);
        EXPECT_EQ(driver::StatusText(window), "");
        EXPECT_TRUE(Shows(window, Showing(pixels)));
        EXPECT_EQ(driver::ProposedName(window, driver::kSave), proposed);
    });
}

TEST_F(LoadCommand, MissingFileEndsTheCommandWithAnEmptyStatusText) {
    const Bytes pixels = MarkedStrip();
    const std::string bmp = Strip("strip.bmp", pixels);
    RunWith([&](driver::Window window) {
        driver::Load(window, bmp);
        const std::string proposed = driver::ProposedName(window, driver::kSave);
        driver::Load(window, dir / "missing.bmp");
        EXPECT_EQ(driver::StatusText(window), "");
        EXPECT_TRUE(Shows(window, Showing(pixels)));
        EXPECT_EQ(driver::ProposedName(window, driver::kSave), proposed);
        // The open dialog keeps the name it was given, and offers it next time.
        EXPECT_NE(driver::ProposedName(window, driver::kLoad).find("missing.bmp"), std::string::npos);
    });
}

TEST_F(LoadCommand, ShortFileReplacesOnlyWhatItReachesAndStillCompletes) {
    const Bytes black(1024, 0x00);
    const std::string full = Strip("black.bmp", black);
    Bytes shortFile = fixture::StripFile(black);
    // The pixel data starts at byte 62, and 64 bytes hold one row of 512 one-bit pixels, so the
    // file ends after its first row.
    shortFile.resize(62 + 64);
    std::fill(shortFile.begin() + 62, shortFile.end(), 0xFF);  // file row 0: the bottom row
    fixture::WriteFile(dir / "short.bmp", shortFile);
    Bytes expected = black;
    // Bytes 0 to 63 are row 15 of the drawing. That row turns white, and the 15 above it keep the
    // black of the first load.
    std::fill(expected.begin(), expected.begin() + 64, 0xFF);
    RunWith([&](driver::Window window) {
        driver::Load(window, full);
        driver::Load(window, dir / "short.bmp");
        EXPECT_EQ(driver::StatusText(window), "読み込み終了");
        EXPECT_TRUE(Shows(window, Showing(expected)));
    });
}

TEST_F(LoadCommand, PreviewIsGoneOnceTheWindowIsMinimizedAndRestored) {
    const std::string bmp = Strip("strip.bmp", MarkedStrip());
    RunWith([&](driver::Window window) {
        driver::Load(window, bmp);
        driver::MinimizeAndRestore(window);
        driver::WaitForIdle(window);
        // The window may still be repainting after the restore, so the comparison is repeated
        // until it holds or the wait runs out.
        EXPECT_TRUE(driver::WaitUntil([&] { return static_cast<bool>(Shows(window, Blank())); }))
            << Shows(window, Blank()).message();
    });
}

}  // namespace
