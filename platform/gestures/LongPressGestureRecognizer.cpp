/*
 * Detects a held press with a delayed task rather than by measuring time on each move. The touch
 * that completes the required count schedules pressHeld(), which begins the gesture if the
 * recognizer is still Possible. Until then, moves and lifts go through fail(), which cancels the
 * task. Once running() is true, the same calls report Changed, Ended or Cancelled instead.
 */
#include "platform/gestures/LongPressGestureRecognizer.h"

#include <cmath>

namespace ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer() { stopTimer(); }

bool LongPressGestureRecognizer::running() const {
    return state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed;
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    (void)event;
    if (state() != GestureRecognizerState::Possible) return;
    // Start points are stored even while fingers are still missing, so early ones are held to the
    // movement limit too.
    for (const auto& t : touches) starts_.push_back({t.get(), t->windowLocation});
    size_t count = activeTouches().size();
    if (count > numberOfTouchesRequired) {
        fail();
        return;
    }
    if (count < numberOfTouchesRequired) return;
    stopTimer();
    // The task holds only a weak reference, so a pending timer neither keeps the recognizer alive
    // nor calls into a destroyed one.
    std::weak_ptr<GestureRecognizerBase> weak = weak_from_this();
    timer_ = performAfterDelay(minimumPressDuration, [weak] {
        if (auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock())) self->pressHeld();
    });
}

void LongPressGestureRecognizer::pressHeld() {
    // This task has fired, so its id is cleared before anything can try to cancel it.
    timer_ = 0;
    if (state() != GestureRecognizerState::Possible) return;
    if (activeTouches().size() != numberOfTouchesRequired) return;
    setState(GestureRecognizerState::Began);
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
    (void)event;
    if (running()) {
        setState(GestureRecognizerState::Changed);
        return;
    }
    for (const auto& t : touches) {
        for (const auto& [touch, start] : starts_) {
            if (touch != t.get()) continue;
            Point d = t->windowLocation - start;
            // A shift of (6, 8) is exactly 10 and still passes the default limit; (8, 7), about
            // 10.6, fails.
            if (std::hypot(d.x, d.y) > allowableMovement) {
                fail();
                return;
            }
        }
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
    if (running()) {
        setState(GestureRecognizerState::Ended);
    } else {
        fail();
    }
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
    if (running()) {
        setState(GestureRecognizerState::Cancelled);
    } else {
        fail();
    }
}

void LongPressGestureRecognizer::fail() {
    stopTimer();
    if (state() == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
}

void LongPressGestureRecognizer::stopTimer() {
    if (timer_) RunLoop::main().cancel(timer_);
    timer_ = 0;
}

void LongPressGestureRecognizer::reset() {
    stopTimer();
    starts_.clear();
}

}  // namespace ui
