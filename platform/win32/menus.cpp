/*
 * Builds native menus from items that get a numeric id at construction. The id keys a process-wide
 * map, which turns the id of a menu command back into its item. An item has no native entry until
 * it is added to a bar or to another item: a caption set earlier waits in its native part, a later
 * one goes straight to the entry.
 */
#include <map>

#include "platform/win32/native.h"

namespace platform::win32 {

namespace {

// Never destroyed: the application's forms, and their items, outlive other statics.
std::map<UINT, TMenuItem*>& ItemsById() {
    static auto* items = new std::map<UINT, TMenuItem*>;
    return *items;
}

// Counting starts at 1; the id of a destroyed item is not put back for reuse.
UINT NewId() {
    static UINT next = 1;
    return next++;
}

void Insert(HMENU menu, TMenuItem& item) {
    auto& part = NativePart(item);
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
    info.wID = part.id;
    info.hSubMenu = part.submenu;
    info.dwTypeData = part.caption.data();
    // TRUE makes the second argument a position, and the current count is the position after the
    // last entry.
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
    part.parent = menu;
}

}  // namespace

TMenuItem* MenuItemWithId(UINT id) {
    const auto found = ItemsById().find(id);
    return found == ItemsById().end() ? nullptr : found->second;
}

}  // namespace platform::win32

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>()) {
    impl_->id = platform::win32::NewId();
    platform::win32::ItemsById()[impl_->id] = this;
}

TMenuItem::~TMenuItem() {
    // RemoveMenu detaches the entry but leaves its submenu alive, so the submenu is destroyed
    // separately.
    if (impl_->parent) RemoveMenu(impl_->parent, impl_->id, MF_BYCOMMAND);
    if (impl_->submenu) DestroyMenu(impl_->submenu);
    platform::win32::ItemsById().erase(impl_->id);
}

void TMenuItem::SetCaption(const std::string& caption) {
    impl_->caption = platform::win32::WideFromUiText(caption);
    if (!impl_->parent) return;
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = impl_->caption.data();
    SetMenuItemInfoW(impl_->parent, impl_->id, FALSE, &info);
}

void TMenuItem::Add(TMenuItem* item) {
    if (!impl_->submenu) {
        impl_->submenu = CreatePopupMenu();
        // An item already in a menu was inserted with a null submenu, so its entry must be given
        // the new one.
        if (impl_->parent) {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_SUBMENU;
            info.hSubMenu = impl_->submenu;
            SetMenuItemInfoW(impl_->parent, impl_->id, FALSE, &info);
        }
    }
    platform::win32::Insert(impl_->submenu, *item);
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>()) {
    impl_->bar = CreateMenu();
}

TMainMenu::~TMainMenu() { DestroyMenu(impl_->bar); }

void TMainMenu::Add(TMenuItem* item) { platform::win32::Insert(impl_->bar, *item); }
