// Whole processes: the real Tolvane.exe, and the probe with its faults.
#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"
#include "window_driver.h"

namespace {

// Owns the two handles that Start fills in. When a failed assertion leaves a test early, the
// destructor kills a program that is still running, so no stray window outlives the test.
struct Process {
    PROCESS_INFORMATION info = {};
    ~Process() {
        // Null when Start failed or was never called; there is then nothing to end or close.
        if (!info.hProcess) return;
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 99);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
    // The exit code, or 259 (still active) if it does not end in time.
    DWORD ExitCode() {
        // The result of the wait is not looked at, because the exit code read below tells a
        // timeout apart.
        WaitForSingleObject(info.hProcess, 20000);
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        return code;
    }
};

// A failed ASSERT returns from this function only, so a caller goes on with a process id of 0 and
// has to check the window or box it then waits for.
void Start(Process& process, const std::string& exe, const std::string& arguments = "") {
    // The quotes keep a path with spaces together as the program's first argument.
    std::string command = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // CreateProcess takes a writable command line, hence data() of a string that is not const.
    ASSERT_TRUE(CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process.info))
        << exe;
}

// A dialog or message box that the process shows, or null.
HWND BoxOf(DWORD processId) {
    // EnumWindows takes a plain function, so the callback can capture nothing and gets at this
    // struct through its LPARAM.
    struct Search {
        DWORD processId;
        HWND found;
    } search = {processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD process = 0;
            wchar_t name[16] = {};
            GetWindowThreadProcessId(window, &process);
            GetClassNameW(window, name, 16);
            if (process == s.processId && IsWindowVisible(window) && std::wstring(name) == L"#32770") s.found = window;
            // FALSE stops the enumeration, so the first match is kept.
            return s.found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(TolvaneProcess, ExitCommandEndsItWithCodeZeroAskingNothing) {
    Process tolvane;
    Start(tolvane, driver::HostPath(TOLVANE_EXE));
    HWND window = driver::WaitForMainWindow(tolvane.info.dwProcessId);
    ASSERT_NE(window, nullptr);
    driver::PressAltFThen(window, 'X');
    // A box with a question would hold the process open, and ExitCode would then give 259 and not
    // 0.
    EXPECT_EQ(tolvane.ExitCode(), 0u);
    EXPECT_EQ(BoxOf(tolvane.info.dwProcessId), nullptr);
}

TEST(TolvaneProcess, CloseBoxEndsItWithCodeZeroAskingNothing) {
    Process tolvane;
    Start(tolvane, driver::HostPath(TOLVANE_EXE));
    HWND window = driver::WaitForMainWindow(tolvane.info.dwProcessId);
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(tolvane.ExitCode(), 0u);
}

// The title comes from the executable's name; the window's caption does not.
TEST(TolvaneProcess, RenamedExecutableTitlesItsErrorBoxesAndKeepsRunning) {
    fixture::TempDir dir;
    const std::string renamed = driver::WithBackslashes(dir / "ZOVEZAV.V2.EXE");
    ASSERT_TRUE(CopyFileA(driver::HostPath(TOLVANE_PROBE_EXE).c_str(), renamed.c_str(), FALSE));
    {
        // The inner block ends the probe before `dir` goes out of scope, as Windows does not
        // delete the file of a running executable.
        Process probe;
        Start(probe, renamed, "in-command");
        HWND window = driver::WaitForMainWindow(probe.info.dwProcessId);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(driver::WindowText(window), L"Tolvane");
        driver::PressAltFThen(window, 'S');
        HWND box = driver::WaitForDialogOf(window);
        ASSERT_NE(box, nullptr);
        // From ZOVEZAV.V2.EXE the expected title stops at the first dot and keeps only its first
        // letter as a capital.
        EXPECT_EQ(driver::WindowText(box), L"Zovezav");
        EXPECT_EQ(driver::MessageBoxText(box), L"Probe.");
        driver::PressOk(box);
        ASSERT_TRUE(driver::WaitUntilClosed(box));
        // The access letter for the exit command is sent only after the window takes input again.
        EXPECT_TRUE(driver::WaitUntil([&] { return IsWindowEnabled(window) != 0; }));
        driver::PressAltFThen(window, 'X');
        EXPECT_EQ(probe.ExitCode(), 0u);
    }
}

struct StartUpCase {
    const char* mode;
    const wchar_t* shown;
};

class StartUpFailure : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(StartUpFailure, ShowsOneErrorBoxAndEndsWithCodeZero) {
    Process probe;
    Start(probe, driver::HostPath(TOLVANE_PROBE_EXE), GetParam().mode);
    HWND box = nullptr;
    // The search goes by process id, since a failure at start-up may come before there is a main
    // window to own the box. The assignment inside the condition leaves the handle in `box`.
    ASSERT_TRUE(driver::WaitUntil([&] { return (box = BoxOf(probe.info.dwProcessId)) != nullptr; }));
    EXPECT_EQ(driver::WindowText(box), L"tolvane_gui_probe");
    EXPECT_EQ(driver::MessageBoxText(box), GetParam().shown);
    driver::PressOk(box);
    EXPECT_EQ(probe.ExitCode(), 0u);
    // With the process ended by a single OK, this confirms that no second box followed the first.
    EXPECT_EQ(BoxOf(probe.info.dwProcessId), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Guard, StartUpFailure,
                         ::testing::Values(StartUpCase{"at-start", L"Start-up failed."},
                                           StartUpCase{"other-at-start", L""}));

}  // namespace
