/*
 * Follows one pair of touches and derives the scale from the ratio of their current span to a
 * reference span. takePair() chooses the pair and resets both spans, and touchesMoved() updates
 * scale and velocity from it. startSpan_ serves the threshold for beginning, while referenceSpan_
 * serves the scale and can be rebased by setScale(). Before the gesture runs the pair may be
 * replaced; once it runs, a change of pair ends it on the next lift.
 */
#include "platform/gestures/PinchGestureRecognizer.h"

#include <cmath>

#include "platform/views/Event.h"

namespace ui {

bool PinchGestureRecognizer::running() const {
    return state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed;
}

float PinchGestureRecognizer::span() const {
    TouchSet active = activeTouches();
    if (active.size() < 2) return -1;
    Point d = active[1]->windowLocation - active[0]->windowLocation;
    return std::hypot(d.x, d.y);
}

bool PinchGestureRecognizer::pairChanged() const {
    TouchSet active = activeTouches();
    // With fewer than two touches, this counts as a change only if a pair was being followed.
    if (active.size() < 2) return first_ != nullptr;
    return active[0].get() != first_ || active[1].get() != second_;
}

void PinchGestureRecognizer::takePair(const Event& event) {
    TouchSet active = activeTouches();
    first_ = active.size() >= 2 ? active[0].get() : nullptr;
    second_ = active.size() >= 2 ? active[1].get() : nullptr;
    startSpan_ = referenceSpan_ = first_ ? span() : 0;
    referenceScale_ = scale_ = 1;
    lastTime_ = event.timestamp;
}

void PinchGestureRecognizer::setScale(float scale) {
    scale_ = referenceScale_ = scale;
    float s = span();
    // With a span of 150, setScale(1) makes 150 the reference, so a later span of 180 gives 1.2.
    // startSpan_ stays, so the threshold is unaffected.
    if (s > 0) referenceSpan_ = s;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    (void)touches;
    // A third finger leaves the first two in place, so their measurement is not restarted.
    if (!running() && pairChanged()) takePair(event);
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
    (void)touches;
    float s = span();
    if (s < 0 || !first_) return;
    // Fingers that came down on one point give no reference until they part.
    if (referenceSpan_ <= 0) {
        referenceSpan_ = startSpan_ = s;
        return;
    }
    float previous = scale_;
    scale_ = referenceScale_ * s / referenceSpan_;
    double dt = event.timestamp - lastTime_;
    if (dt > 0) velocity_ = static_cast<float>((scale_ - previous) / dt);
    lastTime_ = event.timestamp;
    if (running()) {
        // Past the threshold, each measurable move is reported, even one that leaves the scale
        // equal.
        setState(GestureRecognizerState::Changed);
    } else if (std::fabs(s - startSpan_) >= kHysteresis) {
        setState(GestureRecognizerState::Began);
    }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)touches;
    if (running()) {
        // Lifting an extra finger leaves the pair, and so the gesture, intact.
        if (pairChanged()) setState(GestureRecognizerState::Ended);
        return;
    }
    if (activeTouches().empty()) {
        setState(GestureRecognizerState::Failed);
    } else if (pairChanged()) {
        takePair(event);
    }
}

void PinchGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
    setState(running() ? GestureRecognizerState::Cancelled : GestureRecognizerState::Failed);
}

void PinchGestureRecognizer::reset() {
    first_ = second_ = nullptr;
    startSpan_ = referenceSpan_ = 0;
    referenceScale_ = scale_ = 1;
    velocity_ = 0;
    lastTime_ = 0;
}

}  // namespace ui
