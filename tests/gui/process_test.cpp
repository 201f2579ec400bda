// Whole processes: the real Tolvane, and the probe with its faults.
#include <gtest/gtest.h>

#include "driver.h"
#include "temp_dir.h"

namespace {

TEST(TolvaneProcess, ExitCommandEndsItWithCodeZeroAskingNothing) {
    driver::Process tolvane(driver::HostPath(TOLVANE_EXE));
    ASSERT_TRUE(tolvane.Started());
    const driver::Window window = tolvane.WaitForMainWindow();
    ASSERT_NE(window, 0u);
    driver::PressAltFThen(window, 'X');
    // ExitCode waits for the process to end, so a question that kept the program open would fail
    // here.
    EXPECT_EQ(tolvane.ExitCode(), 0);
    EXPECT_EQ(tolvane.Box(), 0u);
}

TEST(TolvaneProcess, CloseBoxEndsItWithCodeZeroAskingNothing) {
    driver::Process tolvane(driver::HostPath(TOLVANE_EXE));
    const driver::Window window = tolvane.WaitForMainWindow();
    ASSERT_NE(window, 0u);
    driver::PressCloseBox(window);
    EXPECT_EQ(tolvane.ExitCode(), 0);
}

// The title comes from the executable's name; the window's caption does not.
TEST(TolvaneProcess, RenamedExecutableTitlesItsErrorBoxesAndKeepsRunning) {
    fixture::TempDir dir;
    // The title expected below, Zovezav, is this name cut at its first dot, with the letters after
    // the first in lower case.
    const std::string renamed = driver::UserPath(dir / "ZOVEZAV.V2.EXE");
    ASSERT_TRUE(driver::CopyExecutable(driver::HostPath(TOLVANE_PROBE_EXE), renamed));
    driver::Process probe(renamed, "in-command");
    const driver::Window window = probe.WaitForMainWindow();
    ASSERT_NE(window, 0u);
    EXPECT_EQ(driver::Caption(window), "Tolvane");
    // The probe has replaced the save handler with one that throws, so this keystroke raises the
    // error inside a command.
    driver::PressAltFThen(window, 'S');
    const driver::Window box = driver::WaitForDialogOf(window);
    ASSERT_NE(box, 0u);
    EXPECT_EQ(driver::Caption(box), "Zovezav");
    if (driver::kReadsTextsOfOtherProcesses) {
        // The exception's text is "Probe"; the box adds the full stop.
        EXPECT_EQ(driver::MessageBoxText(box), "Probe.");
    }
    driver::PressOk(box);
    ASSERT_TRUE(driver::WaitUntilClosed(box));
    // The box disables its owner while it is up, so this waits until the window takes input again
    // before the exit command is given.
    EXPECT_TRUE(driver::WaitUntil([&] { return driver::IsEnabled(window); }));
    driver::PressAltFThen(window, 'X');
    EXPECT_EQ(probe.ExitCode(), 0);
}

struct StartUpCase {
    const char* name;  // of the test
    // The argument that tells the probe which form to fail in.
    const char* mode;
    // The text expected in the box: an Exception's message with a full stop added, or nothing for
    // a thrown value of another type.
    const char* shown;
};

class StartUpFailure : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(StartUpFailure, ShowsOneErrorBoxAndEndsWithCodeZero) {
    driver::Process probe(driver::HostPath(TOLVANE_PROBE_EXE), GetParam().mode);
    driver::Window box = 0;
    // The failing form is created ahead of the main one, so there is no main window to wait for.
    // The handle is kept for the steps below.
    ASSERT_TRUE(driver::WaitUntil([&] { return (box = probe.Box()) != 0u; }));
    EXPECT_EQ(driver::Caption(box), "tolvane_gui_probe");
    if (driver::kReadsTextsOfOtherProcesses) {
        EXPECT_EQ(driver::MessageBoxText(box), GetParam().shown);
    }
    driver::PressOk(box);
    EXPECT_EQ(probe.ExitCode(), 0);
    EXPECT_EQ(probe.Box(), 0u);
}

// The name field becomes the end of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Guard, StartUpFailure,
                         ::testing::Values(StartUpCase{"Exception", "at-start", "Start-up failed."},
                                           StartUpCase{"OtherThrow", "other-at-start", ""}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
