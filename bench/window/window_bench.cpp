// Times under Wine: process start to the window shown, and a Load from the
// dialog's OK to "読み込み終了", beside the same Load done by the core alone.
// window_bench PATH_TO_TOLVANE.exe STRIP.bmp
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Unit1.h"
#include "strip/column_words.h"
#include "strip/preview.h"
#include "strip/strip_file.h"
#include "window_driver.h"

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
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        std::string command = "\"" + exe + "\"";
        const auto start = Clock::now();
        if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return times;
        HWND window = driver::WaitForMainWindow(process.dwProcessId);
        times.push_back(Milliseconds(Clock::now() - start));
        PostMessageW(window, WM_CLOSE, 0, 0);
        WaitForSingleObject(process.hProcess, 20000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    return times;
}

// The window's Load: from pressing OK to the status text, which the command
// sets last. Polled closely so that the wait adds little.
std::vector<double> TimesOfWindowLoad(const std::string& bmp, int runs) {
    std::vector<double> times;
    Application->Initialize();
    Application->CreateForm(Form1);
    std::thread user([&] {
        HWND window = driver::WaitForMainWindow(GetCurrentProcessId());
        for (int i = 0; i < runs; ++i) {
            driver::ChooseFileMenuItem(window, driver::kLoad);
            HWND dialog = driver::WaitForDialogOf(window);
            const std::wstring name = driver::Widen(bmp);
            HWND field = GetDlgItem(dialog, 0x47C) ? GetDlgItem(dialog, 0x47C) : GetDlgItem(dialog, 0x480);
            SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
            const auto start = Clock::now();
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            while (driver::StatusText(window) != L"読み込み終了") std::this_thread::yield();
            times.push_back(Milliseconds(Clock::now() - start));
            driver::WaitForIdle(window);
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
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
        std::fprintf(stderr, "usage: window_bench TOLVANE.exe STRIP.bmp\n");
        return 2;
    }
    const std::string exe = driver::HostPath(argv[1]), bmp = driver::HostPath(argv[2]);
    const auto shown = TimesToWindowShown(exe, 5);
    const auto core = TimesOfCoreLoad(bmp, 200);
    const auto window = TimesOfWindowLoad(bmp, 20);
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
