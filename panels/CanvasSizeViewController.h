#pragma once
// The canvas-size panel of the shared popover, shown from the page strip's "Canvas Size". So far
// the panel and its size: its presets and sliders are not built yet.

#include "platform/base/Geometry.h"
#include "platform/views/ViewController.h"

namespace ui {
class PopoverController;
}

namespace wm {

class ElementHost;

class CanvasSizeViewController : public ui::ViewController {
  public:
    static constexpr ui::Size kPopoverSize{291, 223};

    ElementHost* mainViewController = nullptr;  // outlives the panel

    // Fills the controls from the current page's canvas size.
    void loadPageValues();
    void setPopoverSize(ui::PopoverController& popover) const;
};

}  // namespace wm
