#pragma once
// One finger on the screen, from the moment it comes down until it lifts or is cancelled. The
// touch stays with the view it first landed on (its hit view) for its whole life, and keeps that
// view alive meanwhile.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Geometry.h"

namespace ui {

class View;
class Window;
class GestureRecognizerBase;

// The platform's numbering.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

class Touch {
  public:
    int touchId = 0;  // stable for the touch's life; the host's finger number
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    double timestamp = 0;  // of the last change
    double beganAt = 0;
    std::uint64_t sequence = 0;  // order of beginning, for equal times

    // The hit view, kept alive while the touch is. None when the touch began on the bare window
    // (hitWindow; the window does not hold itself) or outside every view.
    std::shared_ptr<View> view;
    bool hitWindow = false;
    std::weak_ptr<Window> window;

    Point windowLocation;
    Point previousWindowLocation;

    // In view's bounds coordinates; nullptr means the window's.
    Point locationInView(const View* inView) const;
    Point previousLocationInView(const View* inView) const;

    // Dispatch state kept by the window.
    bool deliversToView = true;  // false when exclusive or multiple-touch rules keep it from the view
    bool viewBegan = false;      // the view got touchesBegan for it
    bool cancelledInView = false;
    std::vector<std::weak_ptr<GestureRecognizerBase>> gestureRecognizers;
};

using TouchPtr = std::shared_ptr<Touch>;
// The touches of one call, in the order they began.
using TouchSet = std::vector<TouchPtr>;

}  // namespace ui
