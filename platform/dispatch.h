#pragma once
// For the backends of the window layer only: how they call the program's
// handlers, whatever the window system.

#include "platform/forms.h"

namespace platform {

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

}  // namespace platform
