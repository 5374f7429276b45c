#pragma once
// A quick stroke in one of the permitted directions, by a given number of fingers: recognized
// (Ended, a discrete gesture) during the move, once the fingers have gone 50 points along the
// direction and at most half as far across it, within half a second of coming down. A stroke the
// other way, a slow one, or another number of fingers fails.

#include <cstddef>

#include "platform/gestures/GestureRecognizer.h"

namespace ui {

// The platform's bit values.
enum SwipeGestureRecognizerDirection : unsigned {
    SwipeGestureRecognizerDirectionRight = 1,
    SwipeGestureRecognizerDirectionLeft = 2,
    SwipeGestureRecognizerDirectionUp = 4,
    SwipeGestureRecognizerDirectionDown = 8,
};

class SwipeGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;

    static constexpr float kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    unsigned direction = SwipeGestureRecognizerDirectionRight;
    size_t numberOfTouchesRequired = 1;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  protected:
    void reset() override;

  private:
    Point start_;
    double startTime_ = 0;
    bool started_ = false;
};

}  // namespace ui
