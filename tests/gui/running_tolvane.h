#pragma once
// The real main window, created through Application in this process; a test
// works it from a second thread while this one runs the event loop.

#include <gtest/gtest.h>

#include <functional>

#include "app/Unit1.h"
#include "driver.h"

class RunningTolvane : public ::testing::Test {
protected:
    void SetUp() override;
    // Runs `user` against the shown window until it returns; then the window is
    // closed, whatever dialog is still open, and the event loop ends.
    void RunWith(const std::function<void(driver::Window mainWindow)>& user);
};
