#include "file_dialog.h"

#include <future>

// After the driver's header: X11 defines None.
#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace file_dialog {

namespace {

// Runs `task` on the GUI thread and waits for it, as a user's action there.
template <class Task>
auto OnGuiThread(Task task) -> decltype(task()) {
    using Result = decltype(task());
    struct Posted {
        Task task;
        std::promise<Result> done;
    };
    auto* posted = new Posted{std::move(task), {}};
    std::future<Result> result = posted->done.get_future();
    Fl::awake(
        [](void* data) {
            auto* p = static_cast<Posted*>(data);
            p->done.set_value(p->task());
            delete p;
        },
        posted);
    return result.wait_for(driver::kPatience) == std::future_status::ready ? result.get() : Result{};
}

// The first child of the dialog's window that is a T and matches.
template <class T>
T* Child(driver::Window dialog, bool (*matches)(T&) = [](T&) { return true; }) {
    Fl_Window* window = fl_find(static_cast<::Window>(dialog));
    for (int i = 0; window && i < window->children(); ++i) {
        auto* child = dynamic_cast<T*>(window->child(i));
        if (child && matches(*child)) return child;
    }
    return nullptr;
}

// The name field: the one input that is not read-only.
Fl_Input* NameField(driver::Window dialog) {
    return Child<Fl_Input>(dialog, [](Fl_Input& input) { return input.type() != FL_NORMAL_OUTPUT; });
}

}  // namespace

std::vector<std::string> Entries(driver::Window dialog) {
    return OnGuiThread([dialog] {
        std::vector<std::string> entries;
        Fl_Browser* list = Child<Fl_Browser>(dialog);
        for (int line = 1; list && line <= list->size(); ++line) entries.push_back(list->text(line));
        return entries;
    });
}

std::string Folder(driver::Window dialog) {
    return OnGuiThread([dialog] {
        Fl_Output* shown = Child<Fl_Output>(dialog);
        return std::string(shown && shown->value() ? shown->value() : "");
    });
}

std::vector<std::string> Buttons(driver::Window dialog) {
    return OnGuiThread([dialog] {
        std::vector<std::string> labels;
        Fl_Window* window = fl_find(static_cast<::Window>(dialog));
        for (int i = 0; window && i < window->children(); ++i) {
            auto* button = dynamic_cast<Fl_Button*>(window->child(i));
            if (button && button->label()) labels.push_back(button->label());
        }
        return labels;
    });
}

bool DoubleClick(driver::Window dialog, const std::string& text) {
    return OnGuiThread([dialog, text] {
        Fl_Browser* list = Child<Fl_Browser>(dialog);
        for (int line = 1; list && line <= list->size(); ++line) {
            if (text != list->text(line)) continue;
            list->select(line);
            Fl::event_clicks(1);
            list->do_callback();
            Fl::event_clicks(0);
            return true;
        }
        return false;
    });
}

void Type(driver::Window dialog, const std::string& text) {
    OnGuiThread([dialog, text] {
        if (Fl_Input* field = NameField(dialog)) {
            field->value(text.c_str());
            field->do_callback();
        }
        return true;
    });
}

}  // namespace file_dialog
