/*
 * Turns a corner drag into changes of position and size that leave the opposite corner where it
 * was.
 */
#include "elements/ProportionalDrag.h"

#include <cmath>

namespace wm {

MarkerChange proportionalCornerChange(ResizeMarker marker, ui::Point drag, float ratio) {
    // The sign is kept, and a tie goes to y. At ratio 2 a TopLeft drag of (10, 4) moves the corner
    // by (20, 10) and takes 20 by 10 off the size.
    const float larger = std::fabs(drag.x) > std::fabs(drag.y) ? drag.x : drag.y;
    switch (marker) {
        case ResizeMarker::TopLeft:
            return {ratio * larger, larger, -ratio * larger, -larger};
        case ResizeMarker::BottomRight:
            return {0, 0, ratio * larger, larger};
        case ResizeMarker::TopRight:
            return {0, drag.y, -ratio * drag.y, -drag.y};
        case ResizeMarker::BottomLeft:
            return {-ratio * drag.y, 0, ratio * drag.y, drag.y};
        default:
            return {};
    }
}

}  // namespace wm
