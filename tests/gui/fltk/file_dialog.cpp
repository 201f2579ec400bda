/*
 * Reads and works the widgets of a file dialog in this process for a test on another thread. Each
 * exported function sends a closure to the GUI thread, which looks the window up there, finds its
 * widgets by type and returns copies. A missing dialog or widget gives an empty result or false.
 */
#include "file_dialog.h"

#include "gui_thread.h"

// After the driver's header: X11 defines None.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>
#include <FL/x.H>

namespace file_dialog {

namespace {

Fl_Window* DialogWindow(driver::Window dialog) { return fl_find(static_cast<::Window>(dialog)); }

Fl_Browser* FileList(driver::Window dialog) { return gui_thread::Find<Fl_Browser>(DialogWindow(dialog)); }

}  // namespace

std::vector<std::string> Entries(driver::Window dialog) {
    return gui_thread::Send([dialog] {
        std::vector<std::string> entries;
        Fl_Browser* list = FileList(dialog);
        // Fl_Browser counts its lines from 1.
        for (int line = 1; list && line <= list->size(); ++line) entries.push_back(list->text(line));
        return entries;
    });
}

std::string Folder(driver::Window dialog) {
    return gui_thread::Send([dialog] {
        Fl_Output* shown = gui_thread::Find<Fl_Output>(DialogWindow(dialog));
        return std::string(shown && shown->value() ? shown->value() : "");
    });
}

std::vector<std::string> Buttons(driver::Window dialog) {
    return gui_thread::Send([dialog] {
        std::vector<std::string> labels;
        Fl_Window* window = DialogWindow(dialog);
        for (int i = 0; window && i < window->children(); ++i) {
            // This also matches derived classes such as Fl_Return_Button.
            auto* button = dynamic_cast<Fl_Button*>(window->child(i));
            if (button && button->label()) labels.push_back(button->label());
        }
        return labels;
    });
}

bool DoubleClick(driver::Window dialog, const std::string& text) {
    return gui_thread::Send([dialog, text] {
        Fl_Browser* list = FileList(dialog);
        for (int line = 1; list && line <= list->size(); ++line) {
            if (text != list->text(line)) continue;
            list->select(line);
            // FLTK reports a double click as a nonzero count, which the list's callback can query.
            // It is set back so that later callbacks do not see it.
            Fl::event_clicks(1);
            list->do_callback();
            Fl::event_clicks(0);
            return true;
        }
        return false;
    });
}

void Type(driver::Window dialog, const std::string& text) {
    gui_thread::Send([dialog, text] {
        if (Fl_Input* field = gui_thread::NameField(DialogWindow(dialog))) {
            field->value(text.c_str());
            // Setting the value alone does not run the callback.
            field->do_callback();
        }
        return true;
    });
}

}  // namespace file_dialog
