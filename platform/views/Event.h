#pragma once
// A touch event: every touch of the window that is down, with its phase for this delivery.

#include "platform/views/Touch.h"

namespace ui {

class Event {
  public:
    double timestamp = 0;
    // Ordered by the time each touch began; touches that end in this delivery are still here.
    TouchSet touches;

    const TouchSet& allTouches() const { return touches; }
    TouchSet touchesForView(const View* view) const;
};

}  // namespace ui
