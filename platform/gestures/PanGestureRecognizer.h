#pragma once
// Follows one or more fingers that move together. It begins once their centroid has moved 10
// points with a number of touches within the limits, then changes with every move and ends when
// fewer than the minimum are left. Fingers that come or go while it runs do not make the
// translation jump: it follows the centroid of the touches that are down.

#include <cstddef>
#include <limits>

#include "platform/gestures/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;

    static constexpr float kHysteresis = 10;

    size_t minimumNumberOfTouches = 1;
    size_t maximumNumberOfTouches = std::numeric_limits<size_t>::max();

    // Since the gesture's first touch, in view's coordinates (nullptr: the window's).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* inView);
    // Points per second, over the last move.
    Point velocityInView(const View* view) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  protected:
    void reset() override;

  private:
    void restartCentroid(const Event& event);
    bool touchCountFits(size_t count) const;

    Point translation_;  // window coordinates
    Point velocity_;
    Point lastCentroid_;
    double lastTime_ = 0;
};

}  // namespace ui
