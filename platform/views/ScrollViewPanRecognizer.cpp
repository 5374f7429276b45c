/*
 * Follows one finger and turns its movement into drag calls on the scroll view. On touch down it
 * may withhold the touch from the content; after that the timer or a failure hands it over through
 * release(), or a drag or a cancellation drops it unseen. held_ records that this recognizer is
 * the one that switched delivery off. Positions are sampled before and during the drag, so that
 * the release can be given a velocity.
 */
#include "platform/views/ScrollViewPanRecognizer.h"

#include <cmath>

#include "platform/views/Event.h"
#include "platform/views/ScrollView.h"
#include "platform/views/Window.h"

namespace ui {

namespace {

// Velocity is taken over the moves of this last stretch of time before the release.
constexpr double kVelocityWindow = 0.05;

float length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

}  // namespace

ScrollViewPanRecognizer::~ScrollViewPanRecognizer() {
    if (releaseTask_) RunLoop::main().cancel(releaseTask_);
}

ScrollView* ScrollViewPanRecognizer::scrollView() const { return dynamic_cast<ScrollView*>(view()); }

bool ScrollViewPanRecognizer::isDragging() const {
    return state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed;
}

TouchPtr ScrollViewPanRecognizer::tracked(const TouchSet& touches) const {
    auto t = touch_.lock();
    // Gives null when the followed finger is not in the set, which is how moves and ends of other
    // fingers are ignored.
    for (const auto& candidate : touches) {
        if (candidate == t) return t;
    }
    return nullptr;
}

Point ScrollViewPanRecognizer::place(const Touch& touch) const {
    return fromWindow_.apply(touch.windowLocation);
}

void ScrollViewPanRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    (void)event;
    // While one finger is followed, further ones are left alone.
    if (touch_.lock() || touches.empty()) return;
    ScrollView* sv = scrollView();
    // Failing before holdBack means that content which cannot scroll gets its touches without the
    // delay.
    if (!sv || !sv->scrollEnabled || !(sv->canScrollHorizontally() || sv->canScrollVertically())) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    const TouchPtr& t = touches.front();
    touch_ = t;
    fromWindow_ = sv->transformToWindow().inverted();
    start_ = place(*t);
    samples_.clear();
    sample(t->timestamp, start_);
    holdBack(t);
}

void ScrollViewPanRecognizer::holdBack(const TouchPtr& touch) {
    // Another recognizer (an inner scroll view's) may hold it already; exclusive-touch rules may
    // keep it from the view anyway.
    if (!touch->deliversToView || touch->viewBegan) return;
    touch->deliversToView = false;
    held_ = true;
    std::weak_ptr<GestureRecognizerBase> weak = weak_from_this();
    releaseTask_ = RunLoop::main().performAfterDelay(kContentTouchDelay, [weak] {
        auto self = std::static_pointer_cast<ScrollViewPanRecognizer>(weak.lock());
        if (!self) return;
        self->releaseTask_ = 0;
        // Releasing leaves the state at Possible, so a slow drag can still begin later and take
        // the touch back from the content.
        if (self->state() == GestureRecognizerState::Possible) self->release();
    });
}

void ScrollViewPanRecognizer::release() {
    if (releaseTask_) RunLoop::main().cancel(releaseTask_);
    releaseTask_ = 0;
    auto t = touch_.lock();
    // Clearing held_ before the content is called makes a nested call to release() do nothing, so
    // the touch is handed over once.
    if (!held_ || !t) return;
    held_ = false;
    t->deliversToView = true;
    if (t->cancelledInView || t->viewBegan) return;
    auto window = t->window.lock();
    std::shared_ptr<View> target = t->view;
    // A touch that hit the window itself has no view, and the window then receives it.
    if (!target && t->hitWindow) target = window;
    if (!target) return;
    // Marks that the content has the touch; touchesMoved reads this to decide whether a drag must
    // ask before taking it.
    t->viewBegan = true;
    Event lone;
    lone.timestamp = t->timestamp;
    lone.touches = {t};
    target->touchesBegan({t}, window ? window->currentEvent() : lone);
}

void ScrollViewPanRecognizer::fail() {
    // Releasing first clears held_, so stateDidChange finds nothing left to hand over.
    release();
    setState(GestureRecognizerState::Failed);
}

bool ScrollViewPanRecognizer::otherScrollViewDragging(const Touch& touch) const {
    // Nested scroll views share a touch, and the first one to start dragging keeps it.
    for (const auto& weak : touch.gestureRecognizers) {
        auto r = std::dynamic_pointer_cast<ScrollViewPanRecognizer>(weak.lock());
        if (r && r.get() != this && r->isDragging()) return true;
    }
    return false;
}

void ScrollViewPanRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
    (void)event;
    TouchPtr t = tracked(touches);
    ScrollView* sv = scrollView();
    if (!t || !sv) return;
    Point p = place(*t);
    sample(t->timestamp, p);
    if (isDragging()) {
        // The translation passed on is the total since start_, not the step since the last move,
        // as dragMoved expects.
        setState(GestureRecognizerState::Changed);
        sv->dragMoved(p - start_);
        return;
    }
    Point d = p - start_;
    if (length(d) <= kHysteresis) return;
    // The larger component picks the axis, and a tie counts as vertical. A movement of (8, 9) is
    // about 12 long and vertical, so a view that scrolls only sideways fails here and leaves the
    // touch to others.
    bool horizontal = std::fabs(d.x) > std::fabs(d.y);
    bool can = horizontal ? sv->canScrollHorizontally() : sv->canScrollVertically();
    bool contentHasIt = t->viewBegan && !t->cancelledInView;
    if (!can || otherScrollViewDragging(*t) ||
        (contentHasIt && !sv->touchesShouldCancelInContentView(t->view.get()))) {
        fail();
        return;
    }
    // The state change and the scroll view's delegate calls run outside code that may drop this
    // recognizer.
    auto keep = weak_from_this().lock();
    setState(GestureRecognizerState::Began);
    // Refused (another recognizer is under way): the content has the touch.
    if (state() != GestureRecognizerState::Began) return;
    // The content never gets a touch that was still held back: recognizing drops it quietly.
    if (held_) {
        held_ = false;
        t->deliversToView = true;
        t->cancelledInView = true;
    }
    if (releaseTask_) RunLoop::main().cancel(releaseTask_);
    releaseTask_ = 0;
    // From here the content follows the finger, less the hysteresis, so it does not jump.
    start_ = start_ + Point{d.x * kHysteresis / length(d), d.y * kHysteresis / length(d)};
    // dragBegan records the offset that dragMoved counts from, so it has to come first.
    sv->dragBegan();
    sv->dragMoved(p - start_);
}

void ScrollViewPanRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)event;
    TouchPtr t = tracked(touches);
    ScrollView* sv = scrollView();
    if (!t) return;
    if (!isDragging()) {
        // A tap: the content gets its touchesBegan now and the window delivers the end next.
        fail();
        return;
    }
    // Taken before the state changes, because reset() empties the samples.
    Point v = velocity(t->timestamp);
    auto keep = weak_from_this().lock();
    setState(GestureRecognizerState::Ended);
    if (sv) sv->dragEnded(v);
}

void ScrollViewPanRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    (void)event;
    TouchPtr t = tracked(touches);
    if (!t) return;
    // With held_ cleared before the state is set, stateDidChange does not deliver a touch that is
    // being cancelled.
    if (held_) {
        // The content never saw it; nothing to take back.
        held_ = false;
        t->deliversToView = true;
        t->cancelledInView = true;
    }
    // Read now, since isDragging() is false once the state is Cancelled.
    bool dragging = isDragging();
    auto keep = weak_from_this().lock();
    setState(GestureRecognizerState::Cancelled);
    if (dragging) {
        // No velocity means no fling, but content dragged past an end still springs back.
        if (ScrollView* sv = scrollView()) sv->dragEnded({});
    }
}

void ScrollViewPanRecognizer::stateDidChange(GestureRecognizerState previous) {
    (void)previous;
    if (held_ &&
        (state() == GestureRecognizerState::Failed || state() == GestureRecognizerState::Cancelled)) {
        release();
    }
}

void ScrollViewPanRecognizer::reset() {
    if (releaseTask_) RunLoop::main().cancel(releaseTask_);
    releaseTask_ = 0;
    touch_.reset();
    held_ = false;
    samples_.clear();
}

void ScrollViewPanRecognizer::sample(double time, Point p) {
    // Samples more than 0.1 s older than the newest are dropped, though the last two stay however
    // old they are.
    samples_.push_back({time, p});
    while (samples_.size() > 2 && samples_.front().first < time - 2 * kVelocityWindow) samples_.pop_front();
}

Point ScrollViewPanRecognizer::velocity(double now) const {
    // The oldest sample within the window against the newest; none (the finger held still)
    // means no velocity.
    const std::pair<double, Point>* from = nullptr;
    // The tiny allowance keeps a sample exactly 0.05 s old despite rounding. Samples at 0.96 s
    // with y 100 and at 1.00 s with y 120, released at 1.00 s, give 20 / 0.04 = 500 points a
    // second.
    for (const auto& s : samples_) {
        if (s.first >= now - kVelocityWindow - 1e-9) {
            from = &s;
            break;
        }
    }
    if (!from || samples_.empty()) return {};
    const auto& to = samples_.back();
    double dt = to.first - from->first;
    // A single sample in the window is compared with itself, so dt is zero and there is no
    // velocity.
    if (dt <= 0 || now - to.first > kVelocityWindow) return {};
    return {static_cast<float>((to.second.x - from->second.x) / dt),
            static_cast<float>((to.second.y - from->second.y) / dt)};
}

}  // namespace ui
