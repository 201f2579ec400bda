// What forms do the same on every window system.

#include "native.h"
#include "platform/backend.h"

void TForm::Close() {
    if (Application->MainForm() == this) Application->Terminate();
    else platform::backend::Hide(*this);
}

platform::NativeWindow platform::MainWindow() {
    TForm* form = Application->MainForm();
    return form ? form->impl().window : nullptr;
}
