#pragma once
// The palette's panel. A touch that ends on the panel itself (its background, not a category)
// slides the palette open or closed.

#include "platform/views/View.h"

namespace wm {

class ElementPalette;

class ElementPaletteView : public ui::View {
  public:
    using ui::View::View;

    ElementPalette* palette = nullptr;  // the palette owns this view and clears the link

    void touchesBegan(const ui::TouchSet&, const ui::Event&) override {}
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override {}
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override {
        touchesEnded(touches, event);
    }
};

}  // namespace wm
