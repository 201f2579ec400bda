/*
 * Turns trees of menu items into the flat array that an FLTK menu bar shows, and keeps the bar in
 * step with them. A new caption, an added item or a destroyed one leads up the tree to its menu,
 * whose whole array is then built anew. Until the tree hangs on a menu and the menu on a form,
 * nothing is built. Items and menus do not own each other; their destructors only unhook the
 * pointers between them.
 */
#include <algorithm>

#include "platform/fltk/native.h"

namespace platform::fltk {

namespace {

void ItemChosen(Fl_Widget*, void* data) {
    auto* item = static_cast<TMenuItem*>(data);
    platform::Dispatch(item, [item] {
        if (item->OnClick) item->OnClick(item);
    });
}

// FLTK's menus are arrays in which a submenu's items follow their entry and
// end in an empty item.
void Append(std::vector<Fl_Menu_Item>& built, TMenuItem& item) {
    const auto& part = NativePart(item);
    // The entry points at the caption's own characters, so the array is stale once the caption
    // changes or the item goes, until the next rebuild.
    Fl_Menu_Item entry = {part.caption.c_str(), 0, ItemChosen, &item, part.items.empty() ? 0 : FL_SUBMENU,
                          FL_NORMAL_LABEL, FL_HELVETICA, 0, FL_FOREGROUND_COLOR};
    built.push_back(entry);
    if (part.items.empty()) return;
    for (TMenuItem* child : part.items) Append(built, *child);
    built.push_back(Fl_Menu_Item{});
}

// Null while the topmost ancestor has not been added to a menu.
TMainMenu* BarOf(TMenuItem& item) {
    TMenuItem* top = &item;
    while (NativePart(*top).parent) top = NativePart(*top).parent;
    return NativePart(*top).bar;
}

void Unlink(std::vector<TMenuItem*>& items, TMenuItem* item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

}  // namespace

void Rebuild(TMainMenu& menu) {
    auto& part = NativePart(menu);
    if (!part.form) return;
    std::vector<Fl_Menu_Item> built;
    for (TMenuItem* entry : part.entries) Append(built, *entry);
    // This empty item ends the bar itself: File with Open and Exit under it gives File, Open,
    // Exit, empty, empty.
    built.push_back(Fl_Menu_Item{});
    // The bar reads this array in place, so it is kept with the menu, and the bar must be pointed
    // at it again after every move.
    part.built = std::move(built);
    Fl_Menu_Bar& bar = NativePart(*part.form).window->menuBar;
    bar.menu(part.built.data());
    bar.redraw();
}

}  // namespace platform::fltk

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>()) {}

TMenuItem::~TMenuItem() {
    TMainMenu* bar = platform::fltk::BarOf(*this);
    if (impl_->parent) platform::fltk::Unlink(platform::NativePart(*impl_->parent).items, this);
    if (impl_->bar) platform::fltk::Unlink(platform::NativePart(*impl_->bar).entries, this);
    for (TMenuItem* child : impl_->items) platform::NativePart(*child).parent = nullptr;
    // Last, once the item is out of its list, or the new array would point at it again.
    if (bar) platform::fltk::Rebuild(*bar);
}

void TMenuItem::SetCaption(const std::string& caption) {
    impl_->caption = platform::fltk::Utf8FromUiText(caption);
    if (TMainMenu* bar = platform::fltk::BarOf(*this)) platform::fltk::Rebuild(*bar);
}

void TMenuItem::Add(TMenuItem* item) {
    impl_->items.push_back(item);
    platform::NativePart(*item).parent = this;
    if (TMainMenu* bar = platform::fltk::BarOf(*this)) platform::fltk::Rebuild(*bar);
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>()) {}

TMainMenu::~TMainMenu() {
    for (TMenuItem* entry : impl_->entries) platform::NativePart(*entry).bar = nullptr;
    // The bar lets go of the array here, while impl_ still holds it.
    if (impl_->form) impl_->form->SetMenu(nullptr);
}

void TMainMenu::Add(TMenuItem* item) {
    impl_->entries.push_back(item);
    platform::NativePart(*item).bar = this;
    platform::fltk::Rebuild(*this);
}
