#pragma once
// Something a popover or an action sheet can be shown from besides a plain rectangle: a bar
// button item answers with the view it stands in (its toolbar) and its rectangle there. The view
// the item stands in stays touchable while the popover shows, so another item of the same bar can
// be pressed.

#include "platform/base/Geometry.h"

namespace ui {

class View;

class PopoverAnchor {
  public:
    virtual ~PopoverAnchor() = default;

    // nullptr while the item is not on screen.
    virtual View* anchorView() const = 0;
    // In anchorView's bounds coordinates.
    virtual Rect anchorRect() const = 0;
};

}  // namespace ui
