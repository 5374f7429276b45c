/*
 * Claims touches through hit testing, except at window points that passesThrough accepts, and
 * calls onTouch once for each set that begins, however many touches it holds.
 */
#include "platform/views/OutsideTouchView.h"

namespace ui {

OutsideTouchView::OutsideTouchView() {
    setBackgroundColor(Color::clear());
    opaque = false;
    autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
}

View* OutsideTouchView::hitTest(Point point) {
    if (passesThrough && passesThrough(convertPointTo(point, nullptr))) return nullptr;
    return View::hitTest(point);
}

void OutsideTouchView::touchesBegan(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
    if (!onTouch) return;
    // The callback may drop this view or replace onTouch, so the view and a copy of the callback
    // are held during the call.
    auto keep = sharedView();
    auto call = onTouch;
    call();
}

// The rest of an outside touch goes nowhere.
void OutsideTouchView::touchesMoved(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
}
void OutsideTouchView::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
}
void OutsideTouchView::touchesCancelled(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
}

}  // namespace ui
