/*
 * Keeps a list of titles and two indices into it, one for the selected segment and one for the
 * segment under the finger, and divides the bounds into equal widths for both drawing and hit
 * testing. While the finger is down only the pressed index follows it; the selection changes, and
 * value changed is sent, when it lifts over a segment. Inserting and removing segments adjust the
 * selected index so that it stays with its title.
 */
#include "platform/views/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ControlDrawing.h"
#include "platform/views/Touch.h"

namespace ui {

namespace {

constexpr float kRadius = 6;

}  // namespace

SegmentedControl::SegmentedControl() : SegmentedControl(std::vector<std::string>{}) {}

SegmentedControl::SegmentedControl(std::vector<std::string> items)
    : Control(Rect{}), titles_(std::move(items)) {
    // As on the tablet, a control made from items takes a size that fits them.
    float width = 0;
    // The widest title sets the width of all segments: three items whose widest measures 40 give a
    // control of 180 by 44. Without items the width is zero.
    for (const auto& t : titles_)
        width = std::max(width, measureText(t, Font::boldSystemFont(13)).width + 20);
    setFrame({0, 0, width * static_cast<float>(titles_.size()), 44});
}

std::string SegmentedControl::titleForSegmentAtIndex(int segment) const {
    if (segment < 0 || segment >= numberOfSegments()) return {};
    return titles_[static_cast<size_t>(segment)];
}

void SegmentedControl::setTitle(const std::string& title, int segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    titles_[static_cast<size_t>(segment)] = title;
    // Only a redraw is asked for; the control keeps its frame even if the new title is wider.
    setNeedsDisplay();
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, int segment, bool animated) {
    (void)animated;
    // A negative index inserts at the front; 9 in a row of four becomes 4, which appends.
    size_t at = static_cast<size_t>(std::clamp(segment, 0, numberOfSegments()));
    titles_.insert(titles_.begin() + static_cast<std::ptrdiff_t>(at), title);
    // With segment 2 selected, inserting at 1 or 2 moves the selection to 3, while inserting at 3
    // leaves it.
    if (selected_ != NoSegment && selected_ >= static_cast<int>(at)) ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::removeSegmentAtIndex(int segment, bool animated) {
    (void)animated;
    if (segment < 0 || segment >= numberOfSegments()) return;
    titles_.erase(titles_.begin() + segment);
    // Removing the selected segment selects none rather than a neighbour. NoSegment is below any
    // valid index, so an empty selection passes through both branches unchanged.
    if (selected_ == segment) {
        selected_ = NoSegment;
    } else if (selected_ > segment) {
        --selected_;
    }
    setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
    titles_.clear();
    selected_ = NoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(int segment) {
    // Normalizing before the comparison means an invalid index costs no redraw when nothing is
    // selected.
    if (segment < 0 || segment >= numberOfSegments()) segment = NoSegment;
    if (segment == selected_) return;
    selected_ = segment;
    setNeedsDisplay();
}

void SegmentedControl::setTintColor(Color color) {
    tintColor_ = color;
    setNeedsDisplay();
}

Rect SegmentedControl::rectForSegment(int segment) const {
    Rect b = bounds();
    int n = numberOfSegments();
    if (n == 0 || segment < 0 || segment >= n) return {};
    float w = b.width() / static_cast<float>(n);
    return {b.minX() + w * static_cast<float>(segment), b.minY(), w, b.height()};
}

int SegmentedControl::segmentAtX(float x) const {
    Rect b = bounds();
    int n = numberOfSegments();
    // The right edge lies outside. Bounds of zero width therefore end here too, before the
    // division by the segment width.
    if (n == 0 || x < b.minX() || x >= b.maxX()) return NoSegment;
    // In a width of 300 with three segments, x = 250 gives 2. The clamp catches rounding that
    // would give n just inside the right edge.
    int s = static_cast<int>(std::floor((x - b.minX()) / (b.width() / static_cast<float>(n))));
    return std::clamp(s, 0, n - 1);
}

// Touches ------------------------------------------------------------------------------------

void SegmentedControl::press(int segment) {
    // Moves within one segment stop here and cause no redraw.
    if (segment == pressed_) return;
    pressed_ = segment;
    setNeedsDisplay();
}

bool SegmentedControl::beginTracking(const Touch& touch, const Event& event) {
    (void)event;
    press(segmentAtX(touch.locationInView(this).x));
    return true;
}

bool SegmentedControl::continueTracking(const Touch& touch, const Event& event) {
    (void)event;
    Point p = touch.locationInView(this);
    // Sliding off the control puts the light out but tracking goes on, so sliding back lights a
    // segment again.
    press(pointInside(p) ? segmentAtX(p.x) : NoSegment);
    return true;
}

void SegmentedControl::endTracking(const Touch& touch, const Event& event) {
    Point p = touch.locationInView(this);
    int segment = pointInside(p) ? segmentAtX(p.x) : NoSegment;
    // The segment was worked out above, so the light can go out before the action is sent; a
    // release outside ends here with the selection untouched.
    press(NoSegment);
    if (segment == NoSegment) return;
    // A momentary control skips this test so that repeated taps on one segment are all sent. It
    // stores the index as well, which lets the receiver ask which segment was tapped.
    if (!momentary && segment == selected_) return;
    selected_ = segment;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventValueChanged, &event);
}

void SegmentedControl::cancelTracking(const Event& event) {
    (void)event;
    // The selection was not touched during tracking, so there is nothing to restore.
    press(NoSegment);
}

// Drawing ------------------------------------------------------------------------------------

void SegmentedControl::drawRect(GraphicsContext& ctx, Rect rect) {
    int n = numberOfSegments();
    Color tint = tintColor_.isClear() ? controlstyle::tint() : tintColor_;
    Rect face = rect.inset(0.5f, 0.5f);
    ctx.saveState();
    // The layer fades the finished picture as a whole, so overlapping fills do not show through
    // one another.
    if (!enabled()) ctx.beginTransparencyLayer(controlstyle::kDisabledAlpha);
    ctx.setFillColor(controlstyle::face());
    ctx.fillRoundedRect(face, kRadius);
    // This inner save confines the clip to the segments; the border is stroked after it is undone.
    ctx.saveState();
    ctx.clipToRoundedRect(face, kRadius);
    // The size is 45% of the height, held between 8 and 13: a height of 20 gives 9, and 44 gives
    // 13.
    Font font = Font::boldSystemFont(std::min(13.0f, std::max(8.0f, rect.height() * 0.45f)));
    for (int i = 0; i < n; ++i) {
        Rect seg = rectForSegment(i);
        bool lit = i == pressed_ || (i == selected_ && !momentary);
        if (lit) {
            // A pressed segment that is not yet selected gets a paler fill, which sets it apart
            // from the selected one.
            ctx.setFillColor(i == pressed_ && i != selected_ ? tint.withAlpha(0.6f) : tint);
            ctx.fillRect(seg);
        }
        if (i > 0) {
            ctx.setFillColor(tint);
            // The one-point divider straddles the boundary, half on either side, and is drawn
            // after the fill so that a lit segment does not cover it.
            ctx.fillRect({seg.minX() - 0.5f, seg.minY(), 1, seg.height()});
        }
        controlstyle::drawCentered(ctx, titles_[static_cast<size_t>(i)], seg.inset(4, 0), font,
                                   lit ? Color::whiteColor() : tint);
    }
    ctx.restoreState();
    controlstyle::strokeInside(ctx, rect, kRadius, tint);
    if (!enabled()) ctx.endTransparencyLayer();
    ctx.restoreState();
}

}  // namespace ui
