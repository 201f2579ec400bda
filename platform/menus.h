#pragma once
// The window's menu bar and its items.

#include <memory>
#include <string>

#include "platform/classes.h"

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // "&" marks the access letter that follows it.
    void SetCaption(const std::string& caption);
    // Appends `item` under this one, which then opens as a submenu.
    void Add(TMenuItem* item);
    TNotifyEvent OnClick;

private:
    friend class platform::NativeParts;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    // Appends `item` to the menu bar.
    void Add(TMenuItem* item);

private:
    friend class platform::NativeParts;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
