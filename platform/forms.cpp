// What forms do the same on every window system.

#include <algorithm>

#include "native.h"

void TForm::Close() {
    if (Application->MainForm() == this) Application->Terminate();
    else platform::backend::Hide(*this);
}

TForm::Extent TForm::ControlsExtent() const {
    const TStatusBar* bar = impl_->statusBar;
    return {controlsRight_, controlsBottom_ + (bar ? platform::NativePart(*bar).height : 0)};
}

// The edges only ever grow: a control with Left 10 and Width 50 makes the right edge at least 60,
// and placing it further left later does not bring that back.
void TForm::ControlPlaced(const TBounds& bounds) {
    controlsRight_ = std::max(controlsRight_, bounds.Left + bounds.Width);
    controlsBottom_ = std::max(controlsBottom_, bounds.Top + bounds.Height);
    platform::backend::Arrange(*this);
}
