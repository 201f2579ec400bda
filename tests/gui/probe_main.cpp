// Tolvane's own form and entry guard, with a fault put in where a test needs
// one: probe in-command | at-start | other-at-start
#include <cstring>

#include "app/Unit1.h"
#include "app/guarded_start.h"

namespace {

class FailingForm : public TForm {
public:
    explicit FailingForm(TComponent* owner) : TForm(owner) { throw Exception("Start-up failed"); }
};

class StrangelyFailingForm : public TForm {
public:
    explicit StrangelyFailingForm(TComponent* owner) : TForm(owner) { throw 42; }
};

FailingForm* failing = nullptr;
StrangelyFailingForm* strangelyFailing = nullptr;

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    return RunGuarded([mode] {
        Application->Initialize();
        if (std::strcmp(mode, "at-start") == 0) Application->CreateForm(failing);
        if (std::strcmp(mode, "other-at-start") == 0) Application->CreateForm(strangelyFailing);
        Application->CreateForm(Form1);
        Form1->mnSave->OnClick = [](TObject*) { throw Exception("Probe"); };
        Application->Run();
    });
}
