// Times the window program: process start to the window shown, and a Load from
// the dialog's OK to "読み込み終了", beside the same Load done by the core alone.
// The same code measures Tolvane.exe under Wine and the native Tolvane.
// window_bench PATH_TO_TOLVANE STRIP.bmp
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Unit1.h"
#include "driver.h"
#include "strip/column_words.h"
#include "strip/preview.h"
#include "strip/strip_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<double> TimesToWindowShown(const std::string& exe, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        driver::Process tolvane(exe);
        const driver::Window window = tolvane.WaitForMainWindow();
        if (!window) return times;
        times.push_back(Milliseconds(Clock::now() - start));
        driver::PressCloseBox(window);
        tolvane.ExitCode();
    }
    return times;
}

// The window's Load: from pressing OK to the status text, which the command
// sets last. Polled closely so that the wait adds little.
std::vector<double> TimesOfWindowLoad(const std::string& bmp, int runs) {
    std::vector<double> times;
    driver::AllowDrivingFromAnotherThread();
    Application->Initialize();
    Application->CreateForm(Form1);
    std::thread user([&] {
        const driver::Window window = driver::WaitForMainWindow();
        for (int i = 0; i < runs; ++i) {
            driver::ChooseFileMenuItem(window, driver::kLoad);
            const driver::Window dialog = driver::WaitForDialogOf(window);
            const auto start = Clock::now();
            driver::ConfirmFileDialog(dialog, bmp);
            while (driver::StatusText(window) != "読み込み終了") std::this_thread::yield();
            times.push_back(Milliseconds(Clock::now() - start));
            driver::WaitUntilClosed(dialog);
            driver::WaitForIdle(window);
        }
        driver::PressCloseBox(window);
    });
    Application->Run();
    user.join();
    return times;
}

std::vector<double> TimesOfCoreLoad(const std::string& bmp, int runs) {
    std::vector<double> times;
    strip::Words stripWords = {}, columnWords = {};
    static unsigned long image[strip::kHeight][strip::kWidth];
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        strip::LoadStripFile(bmp, stripWords);
        strip::WalkPreview(stripWords, [](int x, int y, unsigned long colour) { image[y][x] = colour; });
        strip::BuildColumnWords(stripWords, columnWords);
        times.push_back(Milliseconds(Clock::now() - start));
    }
    // Read back, so that the walk is not optimised away.
    volatile unsigned long sink = image[15][511] + columnWords[511];
    (void)sink;
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_bench TOLVANE STRIP.bmp\n");
        return 2;
    }
    const std::string exe = driver::HostPath(argv[1]), bmp = driver::HostPath(argv[2]);
    const auto shown = TimesToWindowShown(exe, 5);
    const auto core = TimesOfCoreLoad(bmp, 200);
    const auto window = TimesOfWindowLoad(driver::UserPath(bmp), 20);
    if (shown.empty() || window.empty()) {
        std::fprintf(stderr, "could not run Tolvane\n");
        return 1;
    }
    std::printf("process start to window shown: median %.1f ms over %zu runs\n", Median(shown), shown.size());
    std::printf("Load, OK to status text, in the window: median %.3f ms over %zu runs\n", Median(window), window.size());
    std::printf("Load by the core alone (read, walk into a buffer, transpose): median %.4f ms over %zu runs\n",
                Median(core), core.size());
    std::printf("ratio window / core: %.0f\n", Median(window) / Median(core));
    return 0;
}
