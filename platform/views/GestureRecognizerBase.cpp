/*
 * Holds the state and the followed touches that gesture recognizers share. Subclasses override the
 * empty touch methods, choose which touches to follow and report progress through setState, which
 * cancels the touches in the views where asked and then calls stateDidChange.
 */
#include "platform/views/GestureRecognizerBase.h"

#include <algorithm>

#include "platform/views/View.h"
#include "platform/views/Window.h"

namespace ui {

void GestureRecognizerBase::setState(GestureRecognizerState state) {
    if (state == state_) return;
    GestureRecognizerState previous = state_;
    state_ = state;
    // The calls below may release the last outside reference to this recognizer.
    auto keep = weak_from_this().lock();
    bool recognized = state == GestureRecognizerState::Began || state == GestureRecognizerState::Ended;
    // Views lose the touches before stateDidChange runs. Ended counts too, since a gesture may
    // reach it without passing through Began.
    if (recognized && cancelsTouchesInView && view_) {
        if (Window* w = view_->window()) w->cancelTouchesInViews(touches_);
    }
    stateDidChange(previous);
}

Point GestureRecognizerBase::locationInView(const View* inView) const {
    // Avoids dividing by zero below. Otherwise the result is the average: touches at (10, 20) and
    // (30, 40) give (20, 30).
    if (touches_.empty()) return {};
    float x = 0, y = 0;
    for (const auto& t : touches_) {
        Point p = t->locationInView(inView);
        x += p.x;
        y += p.y;
    }
    float n = static_cast<float>(touches_.size());
    return {x / n, y / n};
}

Point GestureRecognizerBase::locationOfTouch(size_t index, const View* inView) const {
    if (index >= touches_.size()) return {};
    return touches_[index]->locationInView(inView);
}

void GestureRecognizerBase::touchesBegan(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
}
void GestureRecognizerBase::touchesMoved(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
}
void GestureRecognizerBase::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
}
void GestureRecognizerBase::touchesCancelled(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
}

void GestureRecognizerBase::followTouch(const TouchPtr& touch) {
    // A touch listed twice would weigh double in locationInView.
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) touches_.push_back(touch);
}

void GestureRecognizerBase::dropTouch(const TouchPtr& touch) {
    touches_.erase(std::remove(touches_.begin(), touches_.end(), touch), touches_.end());
}

void GestureRecognizerBase::resetAfterTouches() {
    // Set directly rather than through setState, so going back to Possible doesn't call
    // stateDidChange.
    state_ = GestureRecognizerState::Possible;
    reset();
}

}  // namespace ui
