#pragma once
// Where the shared classes of the window layer meet a backend, written down
// once: what shared code reads of the native parts, what it gives the
// backends, and the hooks each backend defines for it. For platform/ only.
//
// Each backend's native.h defines the native part of every class, TForm::Impl
// and the others, extending the part named here where shared code reads it.

#include <string>

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/menus.h"

namespace platform {

// What shared code reads of a form's native part.
struct FormPart {
    TStatusBar* statusBar = nullptr;
};

// What shared code reads of a status bar's native part.
struct StatusBarPart {
    int height = 19;
};

// What shared code keeps in a canvas's native part: the paint box it draws in.
struct CanvasPart {
    TForm* form = nullptr;
    TBounds bounds = {0, 0, 0, 0};
};

// The one way in to an object's native part: the classes that have one name
// this class their friend, so that their headers show nothing of it.
class NativeParts {
public:
    template <class Object>
    static auto& Of(const Object& object) {
        return *object.impl_;
    }
};

template <class Object>
auto& NativePart(const Object& object) {
    return NativeParts::Of(object);
}

// Called by a backend when a canvas takes hold of its window to draw, so that
// ReleaseCanvases gives the hold back.
void HoldWindow(TCanvas& canvas);

// Gives back what canvases hold of their windows while they draw: done after
// each handler and before any nested event loop, so that what was drawn shows.
void ReleaseCanvases();

// Runs a handler so that an exception it lets escape is shown, not carried
// through the window system's own code.
template <class Handler>
void Dispatch(TObject* sender, Handler&& handler) {
    try {
        handler();
    } catch (...) {
        Application->HandleException(sender);
    }
    ReleaseCanvases();
}

namespace backend {

// Gives back the canvas's hold on its window, if it has one.
void Release(TCanvas& canvas);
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
