#pragma once
// The roots of the window layer: every object is a TObject, and a TComponent
// deletes the components created with it as owner when it goes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
// The window layer's own way in to the native part that a form, a control or
// a menu keeps behind its public face.
class NativeParts;
}  // namespace platform

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

protected:
    // Deletes the owned components now rather than after the owner's own destructor.
    void DestroyComponents();

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

// A handler bound to an event; `sender` is the object whose event it is.
using TNotifyEvent = std::function<void(TObject* sender)>;

// Positions and sizes in pixels.
struct TBounds {
    int Left, Top, Width, Height;
};

// An RGB value (0x00BBGGRR), or, with the top bit set, one of the system's colours.
using TColor = std::uint32_t;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindowText = 0x80000008;

constexpr int kShiftJisCharset = 128;

// Texts given to captions, menus, status bars and filters are the program's own,
// held as Shift-JIS bytes; the backend shows them so that they read right on any locale.
struct TFont {
    int Charset;
    int Height;  // negative: the height of the characters themselves
    std::string Name;
    TColor Color;
};
