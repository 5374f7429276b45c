#pragma once
// A horizontal slider: a knob on a track between a minimum and a maximum. Dragging the knob, or
// touching the track (the knob jumps there), moves the value; value changed is sent on every
// change while the finger moves when continuous, else once when it lifts.

#include "platform/views/Control.h"

namespace ui {

class Slider : public Control {
  public:
    Slider();
    explicit Slider(Rect frame);

    float value() const { return value_; }
    // Clamped into [minimumValue, maximumValue]; sends nothing.
    void setValue(float value, bool animated = false);
    float minimumValue() const { return minimumValue_; }
    void setMinimumValue(float minimum);
    float maximumValue() const { return maximumValue_; }
    void setMaximumValue(float maximum);
    bool continuous = true;

    // The knob's rectangle in the bounds.
    Rect thumbRect() const;

    void drawRect(GraphicsContext& ctx, Rect rect) override;

  protected:
    bool beginTracking(const Touch& touch, const Event& event) override;
    bool continueTracking(const Touch& touch, const Event& event) override;
    void endTracking(const Touch& touch, const Event& event) override;

  private:
    float thumbDiameter() const;
    float valueAtX(float x) const;
    void track(float x, const Event& event);

    float value_ = 0;
    float minimumValue_ = 0;
    float maximumValue_ = 1;
    float grabOffset_ = 0;  // finger x minus knob centre x, while dragging the knob
    float valueAtBegin_ = 0;
};

using SliderPtr = std::shared_ptr<Slider>;

}  // namespace ui
