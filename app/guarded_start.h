#pragma once
// The entry function's guard: whatever start-up throws is shown in one error
// box, and the program still ends with exit code 0.

#include "platform/exception.h"
#include "platform/forms.h"

template <class StartUp>
int RunGuarded(StartUp&& startUp) {
    try {
        try {
            startUp();
        } catch (const Exception&) {
            throw;
        } catch (...) {
            throw Exception("");
        }
    } catch (const Exception& exception) {
        Application->ShowException(exception);
    }
    return 0;
}
