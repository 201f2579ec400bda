#pragma once
// The real main window, created through Application in this process; a test
// works it from a second thread while this one runs the message loop.

#include <gtest/gtest.h>

#include <functional>

#include "app/Unit1.h"
#include "window_driver.h"

class RunningTolvane : public ::testing::Test {
protected:
    void SetUp() override;
    // Runs `user` against the shown window until it returns; then the window is
    // closed, whatever dialog is still open, and the message loop ends.
    void RunWith(const std::function<void(HWND mainWindow)>& user);
};
