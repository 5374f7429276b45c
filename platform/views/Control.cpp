/*
 * Follows one touch at a time from landing to lifting or cancellation and turns each step into
 * control events for the registered actions. The touch methods first update the tracking flags and
 * the highlight, then call the subclass hook, and send the actions last, because those may change
 * or release the control. The enabled, selected and highlighted flags are kept apart and combined
 * into a bit mask only when state() is asked.
 */
#include "platform/views/Control.h"

#include <algorithm>

#include "platform/views/Event.h"

namespace ui {

Control::Control() : Control(Rect{}) {}

Control::Control(Rect frame) : View(frame) { opaque = false; }

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    setNeedsDisplay();
}

void Control::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

// Built afresh from the flags, so it can't fall out of step with them. Selected and highlighted
// together give 4 | 1 = 5; normal is the absence of all bits.
unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

// Actions ---------------------------------------------------------------------------------------

void Control::addTarget(const void* target, ControlAction action, unsigned events) {
    // An empty function would throw when called, and an entry without events could never match.
    if (!action || events == 0) return;
    targets_.push_back({target, std::move(action), events});
}

void Control::removeTarget(const void* target, unsigned events) {
    // Only the given bits are taken away. An entry for touch down and touch up inside (0x41) keeps
    // 0x01 when 0x40 is removed; it is erased once no bits are left.
    for (auto& t : targets_) {
        if (!target || t.target == target) t.events &= ~events;
    }
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [](const Target& t) { return t.events == 0; }),
        targets_.end());
}

unsigned Control::allControlEvents() const {
    unsigned all = 0;
    for (const auto& t : targets_) all |= t.events;
    return all;
}

void Control::sendActionsForControlEvents(unsigned events, const Event* event) {
    // A copy, and the control kept alive: an action may add or remove targets or tear the
    // control's parent down.
    auto keep = weak_from_this().lock();
    // Because the loop runs over the copy, an action added during the sending waits for the next
    // one, and an action removed during it still runs this time.
    auto targets = targets_;
    for (auto& t : targets) {
        // An entry that matches several of the sent bits still runs just once.
        if (t.events & events) t.action(*this, event);
    }
}

// Touches -----------------------------------------------------------------------------------------

View* Control::hitTest(Point point) {
    // Returning before the base search also keeps subviews of a disabled control from being hit.
    if (!enabled_) return nullptr;
    return View::hitTest(point);
}

// Finds the followed touch by identity. The raw pointer is kept alive by the caller's set, not by
// touch_, so it stays usable after touch_ is reset.
const Touch* Control::trackedTouch(const TouchSet& touches) const {
    auto tracked = touch_.lock();
    for (const auto& t : touches) {
        if (t == tracked) return t.get();
    }
    return nullptr;
}

void Control::touchesBegan(const TouchSet& touches, const Event& event) {
    // Further fingers are ignored while one is followed, and of several landing together only the
    // first counts.
    if (tracking_ || touches.empty()) return;
    auto keep = sharedView();
    touch_ = touches.front();
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    // The flags and the highlight are set before this, so the hook sees a tracking control. A
    // false answer silences the later hooks but not the control events.
    hooksLive_ = beginTracking(*touches.front(), event);
    sendActionsForControlEvents(ControlEventTouchDown, &event);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event) {
    const Touch* t = trackedTouch(touches);
    if (!tracking_ || !t) return;
    auto keep = sharedView();
    touchInside_ = pointInside(t->locationInView(this));
    setHighlighted(touchInside_);
    // Once false, this stays false until the next touch begins, since the hook is no longer asked.
    if (hooksLive_) hooksLive_ = continueTracking(*t, event);
    sendActionsForControlEvents(touchInside_ ? ControlEventTouchDragInside : ControlEventTouchDragOutside,
                                &event);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event) {
    const Touch* t = trackedTouch(touches);
    if (!tracking_ || !t) return;
    auto keep = sharedView();
    touchInside_ = pointInside(t->locationInView(this));
    // Tracking ends before the hook and the actions run, so both see isTracking() as false and a
    // new touch can be accepted.
    tracking_ = false;
    touch_.reset();
    setHighlighted(false);
    if (hooksLive_) endTracking(*t, event);
    hooksLive_ = false;
    sendActionsForControlEvents(touchInside_ ? ControlEventTouchUpInside : ControlEventTouchUpOutside,
                                &event);
    // Cleared only after the actions, which can therefore still ask isTouchInside() where the
    // finger lifted.
    touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet& touches, const Event& event) {
    // A cancelled touch sends touch cancel alone, never one of the touch up events, so actions for
    // a completed press don't run.
    if (!tracking_ || !trackedTouch(touches)) return;
    auto keep = sharedView();
    tracking_ = false;
    touchInside_ = false;
    touch_.reset();
    setHighlighted(false);
    if (hooksLive_) cancelTracking(event);
    hooksLive_ = false;
    sendActionsForControlEvents(ControlEventTouchCancel, &event);
}

bool Control::beginTracking(const Touch& touch, const Event& event) {
    (void)touch, (void)event;
    return true;
}

bool Control::continueTracking(const Touch& touch, const Event& event) {
    (void)touch, (void)event;
    return true;
}

void Control::endTracking(const Touch& touch, const Event& event) { (void)touch, (void)event; }

void Control::cancelTracking(const Event& event) { (void)event; }

}  // namespace ui
