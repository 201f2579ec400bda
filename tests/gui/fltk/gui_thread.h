#pragma once
// For the FLTK tests' own files: working the program's widgets from the
// driving thread, and finding them in a window.

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <future>
#include <memory>

#include "driver.h"

namespace gui_thread {

// Runs `task` on the GUI thread of this process, from its event loop, as a
// message posted to a window runs.
inline void Post(std::function<void()> task) {
    auto* posted = new std::function<void()>(std::move(task));
    Fl::awake(
        [](void* data) {
            auto* t = static_cast<std::function<void()>*>(data);
            (*t)();
            delete t;
        },
        posted);
}

// The same, waiting for its result, as a message sent to a window does.
template <class Task>
auto Send(Task task) -> decltype(task()) {
    using Result = decltype(task());
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> result = promise->get_future();
    Post([promise, task] { promise->set_value(task()); });
    if (result.wait_for(driver::kPatience) != std::future_status::ready) return Result{};
    return result.get();
}

// The widget of type T among the children of `group`, searched depth first.
template <class T>
T* Find(Fl_Group* group, const std::function<bool(T&)>& matches = [](T&) { return true; }) {
    if (!group) return nullptr;
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (auto* found = dynamic_cast<T*>(child); found && matches(*found)) return found;
        if (T* inside = Find<T>(child->as_group(), matches)) return inside;
    }
    return nullptr;
}

// A file dialog's name field: its one input that is not read-only.
inline Fl_Input* NameField(Fl_Window* dialog) {
    return Find<Fl_Input>(dialog, [](Fl_Input& input) { return !input.readonly(); });
}

}  // namespace gui_thread
