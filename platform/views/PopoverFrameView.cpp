/*
 * Does the panel's geometry and painting. sizeFor() goes from content size to outer size, and
 * contentRect() goes back from the current bounds to the content's place, so both must use the
 * same border and arrow length. The popover's controller sets the frame first and then the arrow;
 * layoutSubviews() and drawRect() both start from contentRect(), which keeps the content and the
 * painted border aligned.
 */
#include "platform/views/PopoverFrameView.h"

#include "platform/graphics/GraphicsContext.h"

namespace ui {

namespace {

// Opaque: nothing under a popover shows through it.
const Color kFrameColor = Color::rgba(0.13f, 0.17f, 0.25f, 1);
const Color kEdgeColor = Color::rgba(0.42f, 0.47f, 0.56f, 1);

}  // namespace

// The strip beside the arrow and the cut corners are never painted, so the view must not claim to
// fill its bounds.
PopoverFrameView::PopoverFrameView() {
    setBackgroundColor(Color::clear());
    opaque = false;
}

// Content of 200 x 282 becomes 216 x 312 with an arrow up or down, 230 x 298 with one left or
// right and 216 x 298 with none.
Size PopoverFrameView::sizeFor(Size content, unsigned direction) {
    Size s{content.width + 2 * kBorder, content.height + 2 * kBorder};
    if (direction == PopoverArrowDirectionUp || direction == PopoverArrowDirectionDown)
        s.height += kArrowLength;
    if (direction == PopoverArrowDirectionLeft || direction == PopoverArrowDirectionRight)
        s.width += kArrowLength;
    return s;
}

void PopoverFrameView::setArrow(unsigned direction, float offset) {
    direction_ = direction;
    offset_ = offset;
    setNeedsLayout();
    setNeedsDisplay();
}

// Cuts the arrow's strip off its side, then the border all round. Bounds of 216 x 312 with an
// arrow up give a rectangle at (8, 22) of 200 x 282.
Rect PopoverFrameView::contentRect() const {
    Rect body = bounds();
    switch (direction_) {
        case PopoverArrowDirectionUp:
            body = {0, kArrowLength, body.width(), body.height() - kArrowLength};
            break;
        case PopoverArrowDirectionDown:
            body = {0, 0, body.width(), body.height() - kArrowLength};
            break;
        case PopoverArrowDirectionLeft:
            body = {kArrowLength, 0, body.width() - kArrowLength, body.height()};
            break;
        case PopoverArrowDirectionRight:
            body = {0, 0, body.width() - kArrowLength, body.height()};
            break;
        default:
            break;
    }
    return body.inset(kBorder, kBorder);
}

void PopoverFrameView::setContentView(std::shared_ptr<View> view) {
    if (content_ == view) return;
    // Content that has since been moved into another view is left where it is.
    if (content_ && content_->superview() == this) content_->removeFromSuperview();
    content_ = std::move(view);
    if (!content_) return;
    addSubview(content_);
    setNeedsLayout();
}

void PopoverFrameView::layoutSubviews() {
    if (content_) content_->setFrame(contentRect());
}

void PopoverFrameView::drawRect(GraphicsContext& ctx, Rect rect) {
    (void)rect;
    // Undoes the border inset, which leaves the body without the arrow's strip.
    Rect body = contentRect().inset(-kBorder, -kBorder);
    ctx.setFillColor(kFrameColor);
    ctx.fillRoundedRect(body, kCorner);
    // The arrow is a triangle standing on the body's edge. Pointing up with offset 60, its base
    // runs from x 44 to 76 at y 14 and its tip is at y 0.
    float a = kArrowLength, w = kArrowHalfWidth, o = offset_;
    ctx.beginPath();
    switch (direction_) {
        case PopoverArrowDirectionUp:
            ctx.moveTo({o - w, body.minY()});
            ctx.lineTo({o, 0});
            ctx.lineTo({o + w, body.minY()});
            break;
        case PopoverArrowDirectionDown:
            ctx.moveTo({o - w, body.maxY()});
            ctx.lineTo({o, body.maxY() + a});
            ctx.lineTo({o + w, body.maxY()});
            break;
        case PopoverArrowDirectionLeft:
            ctx.moveTo({body.minX(), o - w});
            ctx.lineTo({0, o});
            ctx.lineTo({body.minX(), o + w});
            break;
        case PopoverArrowDirectionRight:
            ctx.moveTo({body.maxX(), o - w});
            ctx.lineTo({body.maxX() + a, o});
            ctx.lineTo({body.maxX(), o + w});
            break;
        default:
            break;
    }
    ctx.closePath();
    ctx.fillPath();
    ctx.setStrokeColor(kEdgeColor);
    ctx.setLineWidth(1);
    // A line of width 1 is centred on its path, so the half-point inset keeps it within the body.
    ctx.strokeRoundedRect(body.inset(0.5f, 0.5f), kCorner);
}

}  // namespace ui
