/*
 * Creates the main window and runs the application inside RunGuarded.
 */
#include "app/Unit1.h"
#include "app/guarded_start.h"

int main() {
    return RunGuarded([] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    });
}
