// What the controls do the same on every window system. The backend's
// native.h, found on its include path, gives their native parts.

#include <algorithm>
#include <vector>

#include "native.h"
#include "platform/backend.h"

namespace platform {

namespace {

// Never destroyed: the application's forms, and their canvases, outlive other statics.
std::vector<TCanvas::Impl*>& CanvasesHoldingWindows() {
    static auto* canvases = new std::vector<TCanvas::Impl*>;
    return *canvases;
}

}  // namespace

void HoldWindow(TCanvas::Impl& canvas) { CanvasesHoldingWindows().push_back(&canvas); }

void ReleaseCanvases() {
    for (TCanvas::Impl* canvas : CanvasesHoldingWindows()) backend::Release(*canvas);
    CanvasesHoldingWindows().clear();
    backend::ShowDrawing();
}

}  // namespace platform

TCanvas::TCanvas() : impl_(std::make_unique<Impl>()) {}

TCanvas::~TCanvas() {
    auto& holding = platform::CanvasesHoldingWindows();
    holding.erase(std::remove(holding.begin(), holding.end(), impl_.get()), holding.end());
    platform::backend::Release(*impl_);
}

TPaintBox::TPaintBox(TForm* form) : TComponent(form), canvas_(std::make_unique<TCanvas>()) {
    canvas_->impl().form = form;
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::SetBounds(const TBounds& bounds) {
    canvas_->impl().bounds = bounds;
    canvas_->impl().form->ControlPlaced(bounds);
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    platform::backend::ShowText(*this, text);
}
