// What the application object does the same on every window system.

#include "platform/forms.h"

void TApplication::RegisterForm(TForm* form) {
    if (!mainForm_) mainForm_ = form;
}

void TApplication::HandleException(TObject*) {
    try {
        try {
            throw;
        } catch (const Exception& e) {
            ShowException(e);
        } catch (const std::exception& e) {
            ShowException(Exception(e.what()));
        } catch (...) {
            ShowException(Exception(""));
        }
    } catch (...) {
        // Nothing is left that could show it.
    }
}
