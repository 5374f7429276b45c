/*
 * Runs the platform's own pinch handling first, then stores the midpoint of the first two touches,
 * both when a touch begins and when one moves.
 */
#include "canvas/PagePinchGestureRecognizer.h"

#include "platform/views/Event.h"
#include "platform/views/ViewController.h"

namespace wm {

void PagePinchGestureRecognizer::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    ui::PinchGestureRecognizer::touchesBegan(touches, event);
    recordCenter(event);
}

void PagePinchGestureRecognizer::touchesMoved(const ui::TouchSet& touches, const ui::Event& event) {
    ui::PinchGestureRecognizer::touchesMoved(touches, event);
    recordCenter(event);
}

void PagePinchGestureRecognizer::recordCenter(const ui::Event& event) {
    const ui::TouchSet& all = event.allTouches();
    if (all.size() < 2) return;
    auto* controller = dynamic_cast<ui::ViewController*>(delegate);
    // Asking isViewLoaded() first keeps a touch from loading the view; without a loaded view the
    // locations are taken against null.
    const ui::View* inView = controller && controller->isViewLoaded() ? controller->view().get() : nullptr;
    const ui::Point a = all[0]->locationInView(inView);
    const ui::Point b = all[1]->locationInView(inView);
    // Touches at (100, 200) and (300, 400) give (200, 300).
    centerOfPinch = {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace wm
