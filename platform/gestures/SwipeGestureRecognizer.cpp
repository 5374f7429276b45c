/*
 * Judges a stroke by how far the centroid has moved since the required number of fingers came
 * down. touchesBegan() records that start and sets started_, without which moves are ignored.
 * touchesMoved() then makes one decision, Ended or Failed, as soon as the time runs out or the
 * distance is reached. Lifting or cancelling is treated as failure.
 */
#include "platform/gestures/SwipeGestureRecognizer.h"

#include <cmath>

#include "platform/views/Event.h"

namespace ui {

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    (void)touches;
    size_t count = activeTouches().size();
    if (count > numberOfTouchesRequired) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    if (count < numberOfTouchesRequired) return;
    // Place and time are taken when the last required finger lands, so staggered fingers do not
    // use up the time limit.
    start_ = centroid(activeTouches());
    startTime_ = event.timestamp;
    started_ = true;
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
    (void)touches;
    if (!started_) return;
    if (event.timestamp - startTime_ > kMaximumDuration) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    Point d = centroid(activeTouches()) - start_;
    bool horizontal = std::fabs(d.x) >= std::fabs(d.y);
    float along = horizontal ? d.x : d.y;
    float across = horizontal ? std::fabs(d.y) : std::fabs(d.x);
    if (std::fabs(along) < kMinimumDistance) return;
    unsigned way =
        horizontal ? (along > 0 ? SwipeGestureRecognizerDirectionRight : SwipeGestureRecognizerDirectionLeft)
                   : (along > 0 ? SwipeGestureRecognizerDirectionDown : SwipeGestureRecognizerDirectionUp);
    // A move of (60, 20) passes as Right, since 20 is within half of 60; (60, 35) fails. The
    // direction is a bit mask, so Right | Left, or 3, accepts both ways.
    bool straight = across <= std::fabs(along) * 0.5f;
    setState(straight && (direction & way) ? GestureRecognizerState::Ended : GestureRecognizerState::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
    setState(GestureRecognizerState::Failed);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
    setState(GestureRecognizerState::Failed);
}

void SwipeGestureRecognizer::reset() {
    start_ = {};
    startTime_ = 0;
    started_ = false;
}

}  // namespace ui
