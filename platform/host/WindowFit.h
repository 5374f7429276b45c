#pragma once
// How much a window host shrinks its window so that the whole device screen shows on a smaller
// display: the largest scale, at most 1, at which the content fits the display's usable area
// less the window's frame. Points stay points; only the picture and the pointer are scaled.

#include <algorithm>

#include "platform/base/Geometry.h"

namespace ui {

// frame: what the window system adds around the content (title bar, borders), both sides summed.
inline float windowFitScale(Size content, Size usableDisplay, Size frame = {}) {
    if (content.width <= 0 || content.height <= 0) return 1;
    const float width = usableDisplay.width - frame.width;
    const float height = usableDisplay.height - frame.height;
    // A display too small to report (or none) leaves the window as it is.
    if (width <= 0 || height <= 0) return 1;
    return std::min({1.0f, width / content.width, height / content.height});
}

}  // namespace ui
