// What the controls do the same on every window system. The backend's
// native.h, found on its include path, gives their native parts.

#include <algorithm>
#include <vector>

#include "native.h"

namespace platform {

namespace {

// Never destroyed: the application's forms, and their canvases, outlive other statics.
std::vector<TCanvas*>& CanvasesHoldingWindows() {
    static auto* canvases = new std::vector<TCanvas*>;
    return *canvases;
}

}  // namespace

void HoldWindow(TCanvas& canvas) { CanvasesHoldingWindows().push_back(&canvas); }

void ReleaseCanvases() {
    for (TCanvas* canvas : CanvasesHoldingWindows()) backend::Release(*canvas);
    CanvasesHoldingWindows().clear();
    backend::ShowDrawing();
}

}  // namespace platform

TCanvas::TCanvas() : impl_(std::make_unique<Impl>()) {}

TCanvas::~TCanvas() {
    auto& holding = platform::CanvasesHoldingWindows();
    holding.erase(std::remove(holding.begin(), holding.end(), this), holding.end());
    platform::backend::Release(*this);
}

TPaintBox::TPaintBox(TForm* form) : TComponent(form), canvas_(std::make_unique<TCanvas>()) {
    platform::NativePart(*canvas_).form = form;
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::SetBounds(const TBounds& bounds) {
    platform::CanvasPart& canvas = platform::NativePart(*canvas_);
    canvas.bounds = bounds;
    canvas.form->ControlPlaced(bounds);
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    platform::backend::ShowText(*this, text);
}
