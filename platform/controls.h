#pragma once
// The controls of a form: a paint box with its canvas, and a status bar.

#include <memory>
#include <string>

#include "platform/classes.h"

class TForm;

// Draws straight onto the form: nothing drawn is kept, and a repaint of the form wipes it.
class TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // In the paint box's own coordinates; a pixel outside it is not drawn.
    void SetPixel(int x, int y, TColor color);

private:
    friend class platform::NativeParts;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class TPaintBox : public TComponent {
public:
    explicit TPaintBox(TForm* form);
    ~TPaintBox() override;

    // Within the form's client area.
    void SetBounds(const TBounds& bounds);
    TCanvas* Canvas() const { return canvas_.get(); }

private:
    std::unique_ptr<TCanvas> canvas_;
};

// Aligned to the bottom of its form across the full width, with a size grip.
class TStatusBar : public TComponent {
public:
    explicit TStatusBar(TForm* form);
    ~TStatusBar() override;

    // Only the height counts; the bar follows the bottom edge of the form.
    void SetBounds(const TBounds& bounds);
    void SetSimpleText(const std::string& text);
    const std::string& SimpleText() const { return simpleText_; }

private:
    friend class platform::NativeParts;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string simpleText_;
};
