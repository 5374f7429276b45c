#pragma once
// How a view lays its content (an image) into its bounds, with the platform's numbering.

#include "platform/base/Geometry.h"

namespace ui {

enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,
    Center = 4,
    Top = 5,
    Bottom = 6,
    Left = 7,
    Right = 8,
    TopLeft = 9,
    TopRight = 10,
    BottomLeft = 11,
    BottomRight = 12,
};

// Where content of contentSize goes in bounds under mode. The result may reach outside bounds.
Rect contentRect(ContentMode mode, Rect bounds, Size contentSize);

}  // namespace ui
