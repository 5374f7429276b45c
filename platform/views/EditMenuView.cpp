/*
 * Builds one button per menu item and draws the bar, arrow and separators behind them. Widths are
 * measured once, at construction. The owner asks sizeWithArrowOn for a size, gives the view that
 * frame and calls placeArrow with the same side. Layout and drawing both start from barRect, which
 * keeps the buttons on the painted bar.
 */
#include "platform/views/EditMenuView.h"

#include <cmath>

#include "platform/graphics/GraphicsContext.h"

namespace ui {

namespace {

const Color kBarColor = Color::white(0.1f, 0.92f);
const Color kSeparatorColor = Color::white(0.45f, 0.9f);
const Color kHighlight = Color::rgba(0.2f, 0.45f, 0.95f, 1);
constexpr float kCorner = 8;

Font itemFont() { return Font::boldSystemFont(14); }

}  // namespace

EditMenuView::EditMenuView(const std::vector<MenuItem>& items, std::function<void(size_t)> onTap) {
    setBackgroundColor(Color::clear());
    opaque = false;
    for (size_t i = 0; i < items.size(); ++i) {
        auto button =
            std::make_shared<DialogButton>(items[i].title, itemFont(), Color::whiteColor(), kHighlight);
        button->tag = static_cast<int>(i);
        // The closure owns copies of the callback and the index, so it doesn't depend on this view
        // or on the items passed in.
        button->onTap = [onTap, i] {
            if (onTap) onTap(i);
        };
        // Rounded up so the title isn't cut by a fraction: text 40.2 wide gives 41 + 24 = 65. The
        // button insets its label by 6 a side, which leaves 53 for the text.
        widths_.push_back(std::ceil(measureText(items[i].title, itemFont()).width) + 2 * kItemPadding);
        buttons_.push_back(button);
        addSubview(button);
    }
}

float EditMenuView::barWidth() const {
    float w = 0;
    for (float x : widths_) w += x;
    return w;
}

// The arrow adds to the size only along the direction it points. Items of 65 and 75 give 140 by 48
// with the arrow on top or bottom, and 150 by 38 with it left or right.
Size EditMenuView::sizeWithArrowOn(EditMenuArrowSide side) const {
    bool vertical = side == EditMenuArrowSide::Top || side == EditMenuArrowSide::Bottom;
    return vertical ? Size{barWidth(), kBarHeight + kArrowSize} : Size{barWidth() + kArrowSize, kBarHeight};
}

// The tip is an x for top and bottom and a y for left and right. The buttons move with the bar and
// the arrow is painted, so both layout and drawing are needed.
void EditMenuView::placeArrow(EditMenuArrowSide side, float tip) {
    side_ = side;
    tip_ = tip;
    setNeedsLayout();
    setNeedsDisplay();
}

// The width comes from the frame but the button widths don't, so a frame of another size leaves
// the bar and its buttons unequal.
Rect EditMenuView::barRect() const {
    Rect b = bounds();
    switch (side_) {
        case EditMenuArrowSide::Top:
            return {0, kArrowSize, b.width(), kBarHeight};
        case EditMenuArrowSide::Bottom:
            return {0, 0, b.width(), kBarHeight};
        case EditMenuArrowSide::Left:
            return {kArrowSize, 0, b.width() - kArrowSize, kBarHeight};
        case EditMenuArrowSide::Right:
            return {0, 0, b.width() - kArrowSize, kBarHeight};
    }
    return b;
}

void EditMenuView::layoutSubviews() {
    Rect bar = barRect();
    float x = bar.minX();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFrame({x, bar.minY(), widths_[i], bar.height()});
        x += widths_[i];
    }
}

void EditMenuView::drawRect(GraphicsContext& ctx, Rect rect) {
    (void)rect;
    Rect bar = barRect();
    ctx.setFillColor(kBarColor);
    ctx.fillRoundedRect(bar, kCorner);
    ctx.beginPath();
    // The arrow is a triangle with a base of 20 and a height of 10. The tip isn't clamped: on the
    // top or bottom it must be 18 from either end (10 of base, 8 of corner) for the base to meet a
    // straight edge.
    float a = kArrowSize;
    switch (side_) {
        case EditMenuArrowSide::Top:
            ctx.moveTo({tip_ - a, bar.minY()});
            ctx.lineTo({tip_, 0});
            ctx.lineTo({tip_ + a, bar.minY()});
            break;
        case EditMenuArrowSide::Bottom:
            ctx.moveTo({tip_ - a, bar.maxY()});
            ctx.lineTo({tip_, bar.maxY() + a});
            ctx.lineTo({tip_ + a, bar.maxY()});
            break;
        case EditMenuArrowSide::Left:
            ctx.moveTo({bar.minX(), tip_ - a});
            ctx.lineTo({0, tip_});
            ctx.lineTo({bar.minX(), tip_ + a});
            break;
        case EditMenuArrowSide::Right:
            ctx.moveTo({bar.maxX(), tip_ - a});
            ctx.lineTo({bar.maxX() + a, tip_});
            ctx.lineTo({bar.maxX(), tip_ + a});
            break;
    }
    ctx.closePath();
    ctx.fillPath();
    // Hairlines between the items.
    ctx.setFillColor(kSeparatorColor);
    float x = bar.minX();
    // Written as i + 1 because size() - 1 would wrap around for an empty menu. The last item gets
    // no line after it.
    for (size_t i = 0; i + 1 < widths_.size(); ++i) {
        x += widths_[i];
        ctx.fillRect({x - 0.5f, bar.minY() + 6, 1, bar.height() - 12});
    }
}

}  // namespace ui
