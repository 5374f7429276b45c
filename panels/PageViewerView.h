#pragma once
// The page strip's own view. A touch that ends on it (its background, not a thumbnail) opens or
// collapses the strip; while a finger is on it the canvas does not pan. As first responder it
// offers the page menu's three commands and no others.

#include <string>

#include "platform/views/View.h"

namespace wm {

class PageViewerPanel;

class PageViewerView : public ui::View {
  public:
    using ui::View::View;

    PageViewerPanel* panel = nullptr;  // the panel owns this view and clears the link

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override {}
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override {
        touchesEnded(touches, event);
    }

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action, const void* withSender) const override;
    bool performAction(const std::string& action, const void* withSender) override;
};

}  // namespace wm
