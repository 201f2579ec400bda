#include "running_tolvane.h"

namespace {

struct Case {
    const char* name;     // of the test
    const char* message;  // UTF-8, thrown in the system code page
    const char* shown;
};

class ErrorBox : public RunningTolvane, public ::testing::WithParamInterface<Case> {};

// A command that throws: the box shows the message by the full-stop rule, with
// the application's title as caption, and the program goes on.
TEST_P(ErrorBox, ShowsTheMessageOfAnExceptionFromACommandAndTheProgramGoesOn) {
    const std::string message = driver::SystemText(GetParam().message);
    Form1->mnSave->OnClick = [message](TObject*) { throw Exception(message); };
    RunWith([](driver::Window window) {
        driver::ChooseFileMenuItem(window, driver::kSave);
        const driver::Window box = driver::WaitForDialogOf(window);
        ASSERT_NE(box, 0u);
        EXPECT_EQ(driver::Caption(box), "Tolvanewindowtests");
        EXPECT_EQ(driver::MessageBoxText(box), GetParam().shown);
        EXPECT_FALSE(driver::IsEnabled(window)) << "the box is modal";
        driver::PressOk(box);
        ASSERT_TRUE(driver::WaitUntilClosed(box));
        driver::WaitForIdle(window);
        EXPECT_TRUE(driver::IsEnabled(window));
        // Still running: the next command opens its dialog.
        driver::Cancel(window, driver::kLoad);
        EXPECT_EQ(driver::StatusText(window), "");
    });
}

INSTANTIATE_TEST_SUITE_P(FullStopRule, ErrorBox,
                         ::testing::Values(Case{"NoFullStop", "Strip missing", "Strip missing."},
                                           Case{"FullStop", "Strip missing.", "Strip missing."},
                                           Case{"Parenthesis", "Strip missing (1)", "Strip missing (1)"},
                                           Case{"Empty", "", ""},
                                           // In Shift-JIS its second byte has the value of "\".
                                           Case{"ShiftJisEndingIn5C", "表", "表."},
                                           Case{"ShiftJis", "失敗", "失敗."}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
