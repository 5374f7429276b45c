#pragma once
// The base of the views that turn touches into actions: buttons, sliders, switches, segmented
// controls, page controls, text fields. A control tracks the touch that lands on it and sends
// its actions for the events below; each event's actions run in the order they were added.
//
//   button->addTarget(this, [this](ui::Control& sender, const ui::Event*) { ... },
//                     ui::ControlEventTouchUpInside);
//
// A disabled control takes no touches (hit testing passes over it). Highlighted is set while the
// finger is down inside.

#include <functional>
#include <vector>

#include "platform/views/View.h"

namespace ui {

class Event;

// The platform's bit values.
enum ControlEvents : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventAllTouchEvents = 0x0FFFu,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

// The platform's bit values; a state is a combination.
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

class Control;
// event is the touch event that caused the action, nullptr for actions sent from code.
using ControlAction = std::function<void(Control& sender, const Event* event)>;

class Control : public View {
  public:
    Control();
    explicit Control(Rect frame);

    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool selected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool highlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;

    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    // target only identifies the action for removeTarget; it may be nullptr.
    void addTarget(const void* target, ControlAction action, unsigned events);
    // Drops target's actions for these events; a nullptr target drops everyone's.
    void removeTarget(const void* target, unsigned events);
    // The events anyone has an action for.
    unsigned allControlEvents() const;
    void sendActionsForControlEvents(unsigned events, const Event* event = nullptr);

    View* hitTest(Point point) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  protected:
    // Subclass hooks around the tracked touch; a false answer stops the continue and end calls.
    virtual bool beginTracking(const Touch& touch, const Event& event);
    virtual bool continueTracking(const Touch& touch, const Event& event);
    virtual void endTracking(const Touch& touch, const Event& event);
    virtual void cancelTracking(const Event& event);

  private:
    struct Target {
        const void* target = nullptr;
        ControlAction action;
        unsigned events = 0;
    };

    const Touch* trackedTouch(const TouchSet& touches) const;

    std::vector<Target> targets_;
    std::weak_ptr<Touch> touch_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    bool hooksLive_ = false;
};

using ControlPtr = std::shared_ptr<Control>;

}  // namespace ui
