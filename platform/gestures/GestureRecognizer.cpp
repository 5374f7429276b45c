/*
 * Decides whether a gesture may start and reports its progress to the registered actions.
 * Subclasses and callers move it with setState; leaving Possible for Began or Ended first passes
 * mayBegin, which looks for conflicts and asks the delegate, and then failOthers, which rules out
 * competitors. Competitors are found through the touches: each touch lists its recognizers, and
 * those on a shared touch exclude each other unless a delegate allows both.
 */
#include "platform/gestures/GestureRecognizer.h"

#include <algorithm>

namespace ui {

namespace {

// Ended counts too, so a recognizer that has finished still blocks the others for as long as it
// stays in that state.
bool underWay(GestureRecognizerState s) {
    return s == GestureRecognizerState::Began || s == GestureRecognizerState::Changed ||
           s == GestureRecognizerState::Ended;
}

}  // namespace

GestureRecognizer::GestureRecognizer(Action action) {
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::addAction(Action action) {
    if (action) actions_.push_back(std::move(action));
}

bool GestureRecognizer::sendsActions(GestureRecognizerState state) {
    return state != GestureRecognizerState::Possible && state != GestureRecognizerState::Failed;
}

void GestureRecognizer::setState(GestureRecognizerState state) {
    // An action or a delegate may drop the last outside reference to this recognizer; this one
    // keeps it alive until the method returns.
    auto keep = weak_from_this().lock();
    GestureRecognizerState previous = this->state();
    if (state == previous) {
        // A continuous gesture reports every change.
        if (state == GestureRecognizerState::Changed) sendActions();
        return;
    }
    // A discrete gesture goes straight from Possible to Ended, so that move needs the same
    // permission as Began.
    bool starting = previous == GestureRecognizerState::Possible &&
                    (state == GestureRecognizerState::Began || state == GestureRecognizerState::Ended);
    if (starting) {
        if (!mayBegin()) {
            // Calls the base directly to skip the checks above. Failed is a state for which no
            // actions run.
            GestureRecognizerBase::setState(GestureRecognizerState::Failed);
            return;
        }
        // Competitors fail before this recognizer's own state is set.
        failOthers();
    }
    GestureRecognizerBase::setState(state);
}

bool GestureRecognizer::shouldReceiveTouch(const Touch& touch) {
    return !delegate || delegate->gestureRecognizerShouldReceiveTouch(this, touch);
}

void GestureRecognizer::stateDidChange(GestureRecognizerState previous) {
    (void)previous;
    if (sendsActions(state())) sendActions();
}

void GestureRecognizer::sendActions() {
    auto keep = weak_from_this().lock();
    // An action may add actions; those run from the next change on.
    auto actions = actions_;
    for (auto& action : actions) action(this);
}

TouchSet GestureRecognizer::activeTouches() const {
    TouchSet out;
    for (const auto& t : touches()) {
        if (t->phase != TouchPhase::Ended && t->phase != TouchPhase::Cancelled) out.push_back(t);
    }
    return out;
}

Point GestureRecognizer::centroid(const TouchSet& touches) {
    // Avoids dividing zero by zero; no touches give the origin.
    if (touches.empty()) return {};
    float x = 0, y = 0;
    for (const auto& t : touches) {
        x += t->windowLocation.x;
        y += t->windowLocation.y;
    }
    float n = static_cast<float>(touches.size());
    return {x / n, y / n};
}

std::vector<std::shared_ptr<GestureRecognizer>> GestureRecognizer::recognizersSharingTouches() const {
    std::vector<std::shared_ptr<GestureRecognizer>> out;
    for (const auto& t : touches()) {
        for (const auto& weak : t->gestureRecognizers) {
            auto r = std::dynamic_pointer_cast<GestureRecognizer>(weak.lock());
            // Skips recognizers that are gone, of another kind, this one itself or not attached to
            // a view.
            if (!r || r.get() == this || !r->view()) continue;
            // Two recognizers may share several touches, but each is listed once. The list holds
            // strong references, so its members survive the delegate calls made while looping over
            // it.
            if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
        }
    }
    return out;
}

bool GestureRecognizer::canRecognizeWith(GestureRecognizer* other) {
    if (delegate &&
        delegate->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(this, other))
        return true;
    // Either side's permission is enough. The arguments are swapped so that each delegate gets its
    // own recognizer first.
    return other->delegate &&
           other->delegate->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(other, this);
}

bool GestureRecognizer::mayBegin() {
    for (const auto& other : recognizersSharingTouches()) {
        // Conflicts are checked before the delegate's gestureRecognizerShouldBegin, so it is not
        // asked about a gesture that is already blocked.
        if (underWay(other->state()) && !canRecognizeWith(other.get())) return false;
    }
    return !delegate || delegate->gestureRecognizerShouldBegin(this);
}

void GestureRecognizer::failOthers() {
    for (const auto& other : recognizersSharingTouches()) {
        // Only recognizers still in Possible are failed; one already under way here was allowed by
        // mayBegin and carries on.
        if (other->state() != GestureRecognizerState::Possible || canRecognizeWith(other.get())) continue;
        other->GestureRecognizerBase::setState(GestureRecognizerState::Failed);
    }
}

}  // namespace ui
