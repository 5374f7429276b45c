#pragma once
// The element's view on the canvas: its pieces, markers and frame lines live in it, and it keeps
// the state of the touch that drags it.

#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/views/View.h"

namespace wm {

class Element;

class ElementView : public ui::View {
  public:
    ElementView();

    // The element that owns this view. Not counted: the element clears it when it goes, so a view
    // that outlives its element (held by a touch being delivered) points at nothing.
    Element* parentElement = nullptr;
    ui::Point lastTouchLocation;  // marker drag: the last touch, in the controller's view
    ui::Point elementOffset;      // move: the last touch location, in page points
    ui::Point touchOffset;        // the touch inside this view at its start
    // The marker the current touch drags (ResizeMarker order), -1 for a move.
    std::int32_t lastHitResizer = -1;
    ui::Point alignmentAdjustment;  // the snap of the current drag

    static float distanceBetweenPoint(ui::Point a, ui::Point b);
};

}  // namespace wm
