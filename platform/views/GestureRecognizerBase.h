#pragma once
// The part of a gesture recognizer that touch delivery knows. A recognizer attached to a view sees
// every phase of the touches that land on that view or inside it before the views do. When it
// recognizes its gesture (state Began or Ended) and cancelsTouchesInView is set, the views get
// touchesCancelled for its touches and nothing more of them. When its last touch has gone, it is
// reset to Possible. Swipe, pan, pinch and long press build on this.

#include <cstddef>
#include <memory>

#include "platform/base/Geometry.h"
#include "platform/views/Touch.h"

namespace ui {

class Event;
class View;

// The platform's numbering; Recognized is Ended.
enum class GestureRecognizerState {
    Possible = 0,
    Began = 1,
    Changed = 2,
    Ended = 3,
    Cancelled = 4,
    Failed = 5
};

class GestureRecognizerBase : public std::enable_shared_from_this<GestureRecognizerBase> {
  public:
    virtual ~GestureRecognizerBase() = default;

    bool enabled = true;
    bool cancelsTouchesInView = true;

    GestureRecognizerState state() const { return state_; }
    // Subclasses move through the states with this; recognising may cancel the views' touches.
    virtual void setState(GestureRecognizerState state);
    // Asked when a touch lands inside its view, before it follows the touch.
    virtual bool shouldReceiveTouch(const Touch& touch) {
        (void)touch;
        return true;
    }

    View* view() const { return view_; }
    // The touches it is following, in the order they began.
    const TouchSet& touches() const { return touches_; }
    size_t numberOfTouches() const { return touches_.size(); }
    // The centroid of its touches in view's coordinates (nullptr: the window's).
    Point locationInView(const View* inView) const;
    Point locationOfTouch(size_t index, const View* inView) const;

    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

  protected:
    // Called after the state has changed, to send actions.
    virtual void stateDidChange(GestureRecognizerState previous) { (void)previous; }
    // Called when the recognizer goes back to Possible after its touches have gone.
    virtual void reset() {}

  private:
    friend class View;
    friend class Window;
    void followTouch(const TouchPtr& touch);
    void dropTouch(const TouchPtr& touch);
    void resetAfterTouches();

    View* view_ = nullptr;
    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    TouchSet touches_;
};

}  // namespace ui
