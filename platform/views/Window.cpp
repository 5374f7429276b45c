/*
 * Roots a view tree, turns its controller to the device's orientation and routes touches. Every
 * touch goes through sendTouches, which updates the records in event_, delivers one phase after
 * another to recognizers and then views, and only then forgets the finished touches. The view a
 * touch belongs to and the recognizers that follow it are settled once, in beginTouch. The redraw
 * flag and count are shared by all windows, while damage is kept for each window.
 */
#include "platform/views/Window.h"

#include <algorithm>
#include <map>

#include "platform/base/Log.h"
#include "platform/views/AlertView.h"
#include "platform/views/Application.h"
#include "platform/views/GestureRecognizerBase.h"
#include "platform/views/MenuController.h"
#include "platform/views/Screen.h"
#include "platform/views/ViewController.h"

namespace ui {

namespace {

bool gNeedsRedraw = true;
std::uint64_t gRedrawCount = 0;

bool contains(const TouchSet& set, const TouchPtr& t) {
    return std::find(set.begin(), set.end(), t) != set.end();
}

}  // namespace

Window::Window() : Window(Screen::mainScreen()->bounds()) {}

Window::Window(Rect frame) : View(frame) {
    // As on the tablet, a window shows once it is made key and visible.
    layer()->setHidden(true);
    damageAll();
}

Window::~Window() = default;

bool Window::needsRedraw() { return gNeedsRedraw; }

// The count keeps growing when the flag is cleared, so two readings of it tell whether anything
// changed in between.
void Window::setNeedsRedraw() {
    gNeedsRedraw = true;
    ++gRedrawCount;
}

void Window::clearNeedsRedraw() { gNeedsRedraw = false; }

std::uint64_t Window::redrawCount() { return gRedrawCount; }

// Damage is handed over once: a caller that does not draw these rects has to add them again, or
// that area stays stale.
std::vector<Rect> Window::takeDamage() {
    std::vector<Rect> rects = damage_.rectsWithin(bounds());
    damage_.clear();
    return rects;
}

Responder* Window::nextResponder() const { return &Application::shared(); }

// Controllers and screens ------------------------------------------------------------------

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == rootViewController_) return;
    // Asking isViewLoaded first avoids making the old controller's view just to remove it. The
    // superview check leaves the view alone if it has since moved elsewhere.
    if (rootViewController_ && rootViewController_->isViewLoaded()) {
        auto old = rootViewController_->view();
        if (old->superview() == this) old->removeFromSuperview();
    }
    rootViewController_ = std::move(controller);
    if (!rootViewController_) return;
    auto v = rootViewController_->view();
    v->setFrame(bounds());
    addSubview(v);
}

ViewController* Window::rotatingViewController() const {
    if (rootViewController_) return rootViewController_.get();
    for (const auto& sub : subviews()) {
        if (sub->viewController()) return sub->viewController();
    }
    return nullptr;
}

// Also returns true, without asking the controller or calling it, when it already has this
// orientation. False means there is no controller or it refused.
bool Window::rotateToInterfaceOrientation(int orientation, double duration) {
    ViewController* vc = rotatingViewController();
    if (!vc) return false;
    // Keeps the controller alive if its own rotation handlers drop the last other reference to it.
    auto keep = vc->weak_from_this().lock();
    if (vc->interfaceOrientation == orientation) return true;
    if (!vc->shouldAutorotateToInterfaceOrientation(orientation)) return false;
    vc->rotate(orientation, duration);
    return true;
}

void Window::makeKeyAndVisible() {
    auto self = std::static_pointer_cast<Window>(sharedView());
    setHidden(false);
    Application& app = Application::shared();
    app.windowDidBecomeKey(self);
    // Alerts raised before any window showed have waited for this.
    AlertView::showWaitingAlerts();
    // A window on another screen does not follow the device, so neither its controller nor the
    // status bar is turned.
    if (screen() != Screen::mainScreen()) return;
    if (rotateToInterfaceOrientation(app.deviceOrientation(), 0)) return;
    // The controller refuses the device's orientation: the interface stays in the controller's.
    ViewController* vc = rotatingViewController();
    // If the device is at 3 and the controller accepts only 1, the refusal leads here: the status
    // bar goes back to 1, and the window and view take the screen's bounds. Nothing is done when
    // the status bar already agrees.
    if (!vc || vc->interfaceOrientation == app.statusBarOrientation()) return;
    app.setStatusBarOrientation(vc->interfaceOrientation);
    Rect b = Screen::mainScreen()->bounds();
    setFrame(b);
    vc->view()->setFrame(b);
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

std::shared_ptr<Screen> Window::screen() const { return screen_ ? screen_ : Screen::mainScreen(); }

void Window::setScreen(std::shared_ptr<Screen> screen) {
    // Null puts the window back on the main screen, since screen() falls back to it. The call
    // below needs this-> because the parameter hides the method.
    screen_ = std::move(screen);
    setFrame(this->screen()->bounds());
}

// Touches ------------------------------------------------------------------------------------

void Window::handleTouch(int touchId, TouchPhase phase, Point location, double timestamp, int tapCount) {
    sendTouches({TouchInput{touchId, phase, location, tapCount}}, timestamp);
}

void Window::cancelAllTouches(double timestamp) {
    // The inputs are gathered first because sendTouches removes touches from event_. Each is
    // cancelled at its last known place, so the position does not jump.
    std::vector<TouchInput> inputs;
    for (const auto& t : event_.touches)
        inputs.push_back({t->touchId, TouchPhase::Cancelled, t->windowLocation});
    if (!inputs.empty()) sendTouches(inputs, timestamp);
}

TouchPtr Window::findTouch(int touchId) const {
    for (const auto& t : event_.touches) {
        if (t->touchId == touchId) return t;
    }
    return nullptr;
}

namespace {

// A touch that landed on the window itself has hitWindow set and no view; one that hit nothing has
// neither and gives null.
View* targetOf(const Touch& t, Window* window) {
    return t.view ? t.view.get() : (t.hitWindow ? window : nullptr);
}

}  // namespace

void Window::beginTouch(const TouchInput& input, double timestamp) {
    auto t = std::make_shared<Touch>();
    t->touchId = input.touchId;
    t->phase = TouchPhase::Began;
    t->tapCount = input.tapCount;
    t->timestamp = timestamp;
    t->beganAt = timestamp;
    // Numbers start at 1 and rise in the order the touches began, even when several share a
    // timestamp.
    t->sequence = ++touchSequence_;
    t->windowLocation = input.location;
    t->previousWindowLocation = input.location;
    t->window = std::static_pointer_cast<Window>(sharedView());
    View* hit = hitTest(input.location);
    if (hit == this) {
        t->hitWindow = true;
    } else if (hit) {
        t->view = hit->sharedView();
    }
    // Recognizers are collected from the hit view outward, so the innermost come first. One that
    // is disabled now will not get this touch, even if it is enabled before the finger lifts.
    for (View* v = hit; v; v = v->superview()) {
        for (const auto& r : v->gestureRecognizers()) {
            if (r->enabled && r->shouldReceiveTouch(*t)) t->gestureRecognizers.push_back(r);
        }
    }
    t->deliversToView = hit != nullptr;
    // The new touch is not in the list yet, so it is compared only with earlier ones. If a view
    // without multiple touch already has a finger down, a second finger on it gets deliversToView
    // false for its whole life, even after the first lifts, but its recognizers still receive it.
    for (const auto& other : event_.touches) {
        View* o = targetOf(*other, this);
        if (!hit || !o || !other->deliversToView || other->cancelledInView) continue;
        // An exclusive view takes no touch while another view has one, and blocks all others
        // while it has one; a view without multiple touch takes only its first.
        bool exclusive = o != hit && (hit->exclusiveTouch || o->exclusiveTouch);
        bool second = o == hit && !hit->multipleTouchEnabled;
        if (exclusive || second) t->deliversToView = false;
    }
    event_.touches.push_back(t);
}

void Window::sendTouches(const std::vector<TouchInput>& inputs, double timestamp) {
    // A handler may release the window, so it is held until the whole batch is done.
    auto keep = sharedView();
    // Layout comes before hit testing, so touches are matched against current frames.
    layoutIfNeeded();
    event_.timestamp = timestamp;
    TouchSet began, moved, ended, cancelled;
    for (const TouchInput& in : inputs) {
        if (in.phase == TouchPhase::Began) {
            if (findTouch(in.touchId)) {
                logf("Window: touch %d began twice; the second start is ignored", in.touchId);
                continue;
            }
            beginTouch(in, timestamp);
            began.push_back(event_.touches.back());
            continue;
        }
        TouchPtr t = findTouch(in.touchId);
        // Input for an unknown touch, or for one already ended or cancelled in this batch, is
        // dropped.
        if (!t || contains(ended, t) || contains(cancelled, t)) continue;
        t->previousWindowLocation = t->windowLocation;
        t->windowLocation = in.location;
        t->timestamp = timestamp;
        t->phase = in.phase;
        if (in.phase == TouchPhase::Ended) {
            ended.push_back(t);
        } else if (in.phase == TouchPhase::Cancelled) {
            cancelled.push_back(t);
        } else if (in.phase == TouchPhase::Moved) {
            moved.push_back(t);
        }
    }
    // Touches the batch does not mention become stationary, so a handler reading the event can
    // tell which ones changed.
    for (const auto& t : event_.touches) {
        if (!contains(began, t) && !contains(moved, t) && !contains(ended, t) && !contains(cancelled, t)) {
            t->phase = TouchPhase::Stationary;
        }
    }
    // Phases go out in a fixed order whatever the order of the inputs: with touch 0 ending and
    // touch 1 beginning in one batch, touch 1's start is delivered first. Touch 0 still counts as
    // down when beginTouch checks for exclusive views.
    if (!began.empty()) {
        // The edit menu goes away when a finger lands elsewhere, before anything sees the touch.
        MenuController::touchesWillBegin(began);
        deliver(TouchPhase::Began, began);
    }
    if (!moved.empty()) deliver(TouchPhase::Moved, moved);
    if (!ended.empty()) deliver(TouchPhase::Ended, ended);
    if (!cancelled.empty()) deliver(TouchPhase::Cancelled, cancelled);
    TouchSet done = ended;
    done.insert(done.end(), cancelled.begin(), cancelled.end());
    // Finished touches stay in the event until every phase is delivered, so the handlers for their
    // end still find them there.
    if (!done.empty()) finishTouches(done);
}

// Recognizers go first so that one calling cancelTouchesInViews during its turn keeps this phase
// from the views.
void Window::deliver(TouchPhase phase, const TouchSet& touches) {
    offerToRecognizers(phase, touches);
    deliverToViews(phase, touches);
}

namespace {

// The touch call of one phase, for views and recognizers alike.
template <typename Receiver>
void sendPhase(Receiver& receiver, TouchPhase phase, const TouchSet& touches, const Event& event) {
    switch (phase) {
        case TouchPhase::Began:
            receiver.touchesBegan(touches, event);
            break;
        case TouchPhase::Moved:
            receiver.touchesMoved(touches, event);
            break;
        case TouchPhase::Ended:
            receiver.touchesEnded(touches, event);
            break;
        case TouchPhase::Cancelled:
            receiver.touchesCancelled(touches, event);
            break;
        case TouchPhase::Stationary:
            break;
    }
}

}  // namespace

void Window::offerToRecognizers(TouchPhase phase, const TouchSet& touches) {
    // Touches are grouped so that a recognizer following two moving fingers gets one call with
    // both. The shared pointers keep recognizers alive while the handlers of others run.
    std::vector<std::pair<std::shared_ptr<GestureRecognizerBase>, TouchSet>> groups;
    for (const auto& t : touches) {
        for (const auto& weak : t->gestureRecognizers) {
            auto r = weak.lock();
            if (!r || !r->view()) continue;
            // Done while grouping, so a recognizer knows all its new touches before the first
            // handler is called.
            if (phase == TouchPhase::Began) r->followTouch(t);
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == r; });
            if (it == groups.end()) {
                groups.push_back({r, {t}});
            } else {
                it->second.push_back(t);
            }
        }
    }
    for (auto& [r, set] : groups) {
        // The state is read just before sending because an earlier recognizer's handler may have
        // changed it. A recognizer that is over gets no more calls until it is reset.
        auto s = r->state();
        bool over = s == GestureRecognizerState::Failed || s == GestureRecognizerState::Cancelled ||
                    s == GestureRecognizerState::Ended;
        if (!r->enabled || over) continue;
        sendPhase(*r, phase, set, event_);
    }
}

void Window::deliverToViews(TouchPhase phase, const TouchSet& touches) {
    // Held here so that a handler that tears down a parent cannot free a view mid-delivery.
    std::vector<std::pair<std::shared_ptr<View>, TouchSet>> groups;
    for (const auto& t : touches) {
        if (!t->deliversToView || t->cancelledInView) continue;
        // A view that was not told of a touch's start gets none of its later phases.
        if (phase != TouchPhase::Began && !t->viewBegan) continue;
        View* target = targetOf(*t, this);
        if (!target) continue;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first.get() == target; });
        if (it == groups.end()) {
            groups.push_back({target->sharedView(), {t}});
        } else {
            it->second.push_back(t);
        }
    }
    for (auto& [view, set] : groups) {
        // A recognizer may have taken some of these touches while an earlier view handled its own.
        TouchSet live;
        for (const auto& t : set) {
            if (!t->cancelledInView) live.push_back(t);
        }
        if (live.empty()) continue;
        // Marked before the call, so a cancellation made from inside touchesBegan still reaches
        // the view.
        if (phase == TouchPhase::Began) {
            for (const auto& t : live) t->viewBegan = true;
        }
        sendPhase(*view, phase, live, event_);
    }
}

// Recognizers are unaffected: the touches stay in the event and keep going to them. Calling this
// again for the same touches does nothing.
void Window::cancelTouchesInViews(const TouchSet& touches) {
    std::vector<std::pair<std::shared_ptr<View>, TouchSet>> groups;
    for (const auto& t : touches) {
        if (!t->deliversToView || t->cancelledInView) continue;
        // Set even when the view has not seen the start, which then is not delivered either. All
        // flags are set before the first handler runs, so handlers find a consistent state.
        t->cancelledInView = true;
        View* target = targetOf(*t, this);
        if (!t->viewBegan || !target) continue;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first.get() == target; });
        if (it == groups.end()) {
            groups.push_back({target->sharedView(), {t}});
        } else {
            it->second.push_back(t);
        }
    }
    for (auto& [view, set] : groups) view->touchesCancelled(set, event_);
}

void Window::finishTouches(const TouchSet& done) {
    // A recognizer is reset only when its last touch is gone: if one of two fingers lifts, it
    // waits for the other. It is listed once, however many of its touches finish together.
    std::vector<std::shared_ptr<GestureRecognizerBase>> emptied;
    for (const auto& t : done) {
        for (const auto& weak : t->gestureRecognizers) {
            auto r = weak.lock();
            if (!r) continue;
            r->dropTouch(t);
            if (r->touches().empty() && std::find(emptied.begin(), emptied.end(), r) == emptied.end()) {
                emptied.push_back(r);
            }
        }
    }
    auto& all = event_.touches;
    // Removed before the resets below, so code run by a reset no longer sees these touches in the
    // event.
    all.erase(std::remove_if(all.begin(), all.end(), [&](const TouchPtr& t) { return contains(done, t); }),
              all.end());
    for (auto& r : emptied) {
        // Checked again because an earlier reset may have led to a new touch for this recognizer.
        if (r->touches().empty()) r->resetAfterTouches();
    }
}

}  // namespace ui
