/*
 * Works out the rectangle in which content of a given size is drawn for a content mode. The
 * scaling modes size the content from the bounds, while the position modes keep its own size and
 * choose an origin. Nothing is clipped here, so a caller that must stay inside the bounds has to
 * clip for itself.
 */
#include "platform/views/ContentMode.h"

#include <algorithm>

namespace ui {

namespace {

Rect scaledAbout(Rect b, Size c, float scale) {
    float w = c.width * scale, h = c.height * scale;
    return {b.origin.x + (b.size.width - w) / 2, b.origin.y + (b.size.height - h) / 2, w, h};
}

}  // namespace

Rect contentRect(ContentMode mode, Rect bounds, Size c) {
    Rect b = bounds.standardized();
    float left = b.origin.x, top = b.origin.y;
    // Origins that put the content's far edge on the bounds' far edge. In bounds 100 wide at x 0,
    // content 30 wide starts at 70, and content 130 wide starts at -30, hanging over on the left.
    float right = b.origin.x + b.size.width - c.width, bottom = b.origin.y + b.size.height - c.height;
    float midX = b.origin.x + (b.size.width - c.width) / 2,
          midY = b.origin.y + (b.size.height - c.height) / 2;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return b;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // Content without an area would divide by zero below, so it becomes an empty rectangle
            // at the centre.
            if (c.width <= 0 || c.height <= 0) return {b.center(), Size{}};
            float sx = b.size.width / c.width, sy = b.size.height / c.height;
            // For bounds 100 by 50 and content 20 by 20 the ratios are 5 and 2.5. Fit takes 2.5
            // and gives 50 by 50 at x 25; fill takes 5 and gives 100 by 100 at y -25.
            float s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            return scaledAbout(b, c, s);
        }
        case ContentMode::Center:
            return {midX, midY, c.width, c.height};
        case ContentMode::Top:
            return {midX, top, c.width, c.height};
        case ContentMode::Bottom:
            return {midX, bottom, c.width, c.height};
        case ContentMode::Left:
            return {left, midY, c.width, c.height};
        case ContentMode::Right:
            return {right, midY, c.width, c.height};
        case ContentMode::TopLeft:
            return {left, top, c.width, c.height};
        case ContentMode::TopRight:
            return {right, top, c.width, c.height};
        case ContentMode::BottomLeft:
            return {left, bottom, c.width, c.height};
        case ContentMode::BottomRight:
            return {right, bottom, c.width, c.height};
    }
    return b;
}

}  // namespace ui
