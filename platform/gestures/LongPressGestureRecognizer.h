#pragma once
// Fingers held still: it begins once the required number of touches have been down for the
// minimum duration (timed on the main run loop) without any of them moving more than the
// allowable distance, then changes with every move and ends when a finger lifts. Moving too far,
// lifting too early or another finger too many fails it.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/gestures/GestureRecognizer.h"

namespace ui {

class LongPressGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;
    ~LongPressGestureRecognizer() override;

    double minimumPressDuration = 0.5;
    size_t numberOfTouchesRequired = 1;
    float allowableMovement = 10;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  protected:
    void reset() override;

  private:
    void fail();
    void stopTimer();
    void pressHeld();
    bool running() const;

    std::vector<std::pair<const Touch*, Point>> starts_;
    RunLoop::TaskId timer_ = 0;
};

}  // namespace ui
