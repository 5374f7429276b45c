#pragma once
// Two fingers moving apart or together. The scale is the distance between the first two touches
// over their distance at the start (or when the scale was last set), times the scale at that
// moment; it begins once that distance has changed by 8 points and ends when either finger
// lifts. Subclasses may take the touch calls, calling these first.

#include "platform/gestures/GestureRecognizer.h"

namespace ui {

class PinchGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;

    static constexpr float kHysteresis = 8;

    float scale() const { return scale_; }
    // The scale from now on grows from this value.
    void setScale(float scale);
    // Scale per second, over the last move.
    float velocity() const { return velocity_; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  protected:
    void reset() override;

  private:
    // The distance between the first two touches that are down; -1 with fewer.
    float span() const;
    bool pairChanged() const;
    void takePair(const Event& event);
    bool running() const;

    const Touch* first_ = nullptr;
    const Touch* second_ = nullptr;
    float startSpan_ = 0;
    float referenceSpan_ = 0;
    float referenceScale_ = 1;
    float scale_ = 1;
    float velocity_ = 0;
    double lastTime_ = 0;
};

}  // namespace ui
