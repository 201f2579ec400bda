#pragma once
// Where the shared classes of the window layer meet a backend: the hooks each
// backend defines for them. For platform/ only.

#include <string>

#include "platform/controls.h"
#include "platform/forms.h"

namespace platform {

// Called by a backend when a canvas takes hold of its window to draw, so that
// ReleaseCanvases gives the hold back.
void HoldWindow(TCanvas::Impl& canvas);

namespace backend {

// Gives back the canvas's hold on its window, if it has one.
void Release(TCanvas::Impl& canvas);
// Makes what was drawn show at once.
void ShowDrawing();
// Hides a form that is not the main form.
void Hide(TForm& form);
// Lays out the form's bars again, after its controls have moved.
void Arrange(TForm& form);
// Shows a new status text in the bar.
void ShowText(TStatusBar& bar, const std::string& text);

}  // namespace backend

}  // namespace platform
