/*
 * Keeps a page index within the page count, turns the end of a touch into a step of one page and
 * paints one dot per page. Both setters end in the same clamp, so the index stays in range
 * whichever value changes. Setting the page from code sends no event; only the end of a touch
 * inside the control can. Drawing and hit testing ask the same question about hiding, so a control
 * that draws nothing for that reason also takes no touches.
 */
#include "platform/views/PageControl.h"

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ControlDrawing.h"
#include "platform/views/Touch.h"

namespace ui {

namespace {

constexpr float kDot = 7;
constexpr float kPitch = 16;

}  // namespace

PageControl::PageControl() : PageControl(Rect{}) {}

PageControl::PageControl(Rect frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    numberOfPages_ = std::max(0, pages);
    // Clamps again against the new count: on page 4 of 5, a cut to 2 pages moves to page 1.
    setCurrentPage(currentPage_);
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; raising it to 0 gives page 0.
    int clamped = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    if (clamped == currentPage_) return;
    currentPage_ = clamped;
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) {
    return {kPitch * static_cast<float>(std::max(0, pages)), 36};
}

View* PageControl::hitTest(Point point) {
    if (!showsDots()) return nullptr;
    return Control::hitTest(point);
}

void PageControl::endTracking(const Touch& touch, const Event& event) {
    Point p = touch.locationInView(this);
    if (!pointInside(p)) return;
    int before = currentPage_;
    setCurrentPage(p.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1);
    // On the first or last page the clamp can swallow the step, and then no event goes out.
    if (currentPage_ != before) sendActionsForControlEvents(ControlEventValueChanged, &event);
}

void PageControl::drawRect(GraphicsContext& ctx, Rect rect) {
    if (!showsDots() || numberOfPages_ == 0) return;
    // Pitches between the dots plus one dot: 3 pages take 16 * 2 + 7 = 39 points, centred in the
    // rectangle.
    float width = kPitch * static_cast<float>(numberOfPages_ - 1) + kDot;
    float x = rect.midX() - width / 2;
    float y = rect.midY() - kDot / 2;
    ctx.saveState();
    for (int i = 0; i < numberOfPages_; ++i) {
        Rect dot{x + kPitch * static_cast<float>(i), y, kDot, kDot};
        bool current = i == currentPage_;
        ctx.setFillColor(current ? Color::whiteColor() : Color::white(1, 0.35f));
        ctx.fillEllipse(dot);
        // A thin dark ring keeps the dots legible on light backgrounds too.
        ctx.setStrokeColor(Color::white(0, current ? 0.45f : 0.25f));
        ctx.setLineWidth(0.75f);
        ctx.strokeEllipse(dot.inset(-0.4f, -0.4f));
    }
    ctx.restoreState();
}

}  // namespace ui
