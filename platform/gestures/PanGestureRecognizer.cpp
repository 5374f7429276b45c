/*
 * Tracks the centroid of the touches that are down and adds its steps to a translation kept in
 * window coordinates. Each move also yields a velocity, and the accumulated distance decides when
 * a Possible gesture begins. Whenever the set of fingers changes without ending the gesture,
 * restartCentroid() sets a new base for the next step. Views come in only when a caller reads or
 * sets a value, through the two vector helpers.
 */
#include "platform/gestures/PanGestureRecognizer.h"

#include <cmath>

#include "platform/views/Event.h"
#include "platform/views/View.h"

namespace ui {

namespace {

// A vector (not a point) between the window's coordinates and a view's.
Point vectorToView(Point v, const View* view) {
    if (!view) return v;
    // Subtracting the converted origin cancels the view's offset. For a view at (100, 50), the
    // vector (10, 0) converts to (-90, -50) and the origin to (-100, -50), which leaves (10, 0).
    return view->convertPointFrom(v, nullptr) - view->convertPointFrom({0, 0}, nullptr);
}

Point vectorFromView(Point v, const View* view) {
    if (!view) return v;
    return view->convertPointTo(v, nullptr) - view->convertPointTo({0, 0}, nullptr);
}

}  // namespace

Point PanGestureRecognizer::translationInView(const View* view) const {
    return vectorToView(translation_, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* inView) {
    translation_ = vectorFromView(translation, inView);
}

Point PanGestureRecognizer::velocityInView(const View* view) const { return vectorToView(velocity_, view); }

bool PanGestureRecognizer::touchCountFits(size_t count) const {
    return count >= minimumNumberOfTouches && count <= maximumNumberOfTouches;
}

// Translation is left alone. With one finger at x = 0, a second landing at x = 100 puts the
// centroid at 50; without this, the next move would add those 50 points.
void PanGestureRecognizer::restartCentroid(const Event& event) {
    lastCentroid_ = centroid(activeTouches());
    lastTime_ = event.timestamp;
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    (void)touches;
    restartCentroid(event);
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
    (void)touches;
    TouchSet active = activeTouches();
    if (active.empty()) return;
    Point c = centroid(active);
    Point d = c - lastCentroid_;
    translation_ = translation_ + d;
    double dt = event.timestamp - lastTime_;
    // Two events with the same timestamp keep the earlier velocity instead of dividing by zero. A
    // step of 5 points in 0.01 s gives 500.
    if (dt > 0) velocity_ = {static_cast<float>(d.x / dt), static_cast<float>(d.y / dt)};
    lastCentroid_ = c;
    lastTime_ = event.timestamp;
    if (state() == GestureRecognizerState::Possible) {
        bool far = std::hypot(translation_.x, translation_.y) >= kHysteresis;
        // The finger limits are checked only here, so a running pan goes on when more fingers than
        // the maximum join.
        if (far && touchCountFits(active.size())) setState(GestureRecognizerState::Began);
        return;
    }
    setState(GestureRecognizerState::Changed);
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)touches;
    size_t left = activeTouches().size();
    bool running = state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed;
    if (running && left < minimumNumberOfTouches) {
        setState(GestureRecognizerState::Ended);
    } else if (!running && left == 0) {
        setState(GestureRecognizerState::Failed);
    } else {
        // Reached when enough fingers remain for a running pan, or when some remain before it has
        // begun.
        restartCentroid(event);
    }
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
    bool running = state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed;
    setState(running ? GestureRecognizerState::Cancelled : GestureRecognizerState::Failed);
}

void PanGestureRecognizer::reset() {
    translation_ = {};
    velocity_ = {};
    lastCentroid_ = {};
    lastTime_ = 0;
}

}  // namespace ui
