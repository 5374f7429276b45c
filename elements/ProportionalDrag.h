#pragma once
// The corner drag of the classes that keep their proportions (the arrow, the device frames and
// keyboards): the two corners of one diagonal follow the larger component of the drag, the other
// two its vertical component, and the width moves ratio times as far as the height.

#include "model/ResizeMarker.h"
#include "platform/base/Geometry.h"

namespace wm {

struct MarkerChange {
    float dx = 0, dy = 0;  // of the position
    float dw = 0, dh = 0;  // of the size
};

// Nothing for an edge marker or a move.
MarkerChange proportionalCornerChange(ResizeMarker marker, ui::Point drag, float ratio);

// The smallest side a drag leaves; a side that is no number is raised to it too.
constexpr float kMinimumDraggedSide = 3;
constexpr float atLeastMinimumSide(float side) {
    return !(side >= kMinimumDraggedSide) ? kMinimumDraggedSide : side;
}

}  // namespace wm
