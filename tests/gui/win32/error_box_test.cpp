#include "running_tolvane.h"

namespace {

struct Case {
    const char* message;  // bytes of the system code page, Shift-JIS here
    const wchar_t* shown;
};

class ErrorBox : public RunningTolvane, public ::testing::WithParamInterface<Case> {};

// A command that throws: the box shows the message by the full-stop rule, with
// the application's title as caption, and the program goes on.
TEST_P(ErrorBox, ShowsTheMessageOfAnExceptionFromACommandAndTheProgramGoesOn) {
    const std::string message = GetParam().message;
    Form1->mnSave->OnClick = [message](TObject*) { throw Exception(message); };
    RunWith([](HWND window) {
        driver::ChooseFileMenuItem(window, driver::kSave);
        HWND box = driver::WaitForDialogOf(window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(driver::WindowText(box), L"Tolvanewindowtests");
        EXPECT_EQ(driver::MessageBoxText(box), GetParam().shown);
        EXPECT_FALSE(IsWindowEnabled(window)) << "the box is modal";
        driver::PressOk(box);
        ASSERT_TRUE(driver::WaitUntilClosed(box));
        driver::WaitForIdle(window);
        EXPECT_TRUE(IsWindowEnabled(window));
        // Still running: the next command opens its dialog.
        driver::Cancel(window, driver::kLoad);
        EXPECT_EQ(driver::StatusText(window), L"");
    });
}

INSTANTIATE_TEST_SUITE_P(FullStopRule, ErrorBox,
                         ::testing::Values(Case{"Strip missing", L"Strip missing."},
                                           Case{"Strip missing.", L"Strip missing."},
                                           Case{"Strip missing (1)", L"Strip missing (1)"},
                                           Case{"", L""},
                                           Case{"\x95\x5C", L"表."},            // second byte of the value of "\"
                                           Case{"\x8E\xB8\x94\x73", L"失敗."}));

}  // namespace
