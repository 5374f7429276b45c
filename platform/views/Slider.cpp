/*
 * Maps a value in a range to a knob's place along a track and back again. Code and touches both
 * change the value through setValue, which clamps it and asks for a redraw when it differs. A
 * touch either takes hold of the knob or makes it jump to the finger, and later moves go through
 * track. Value changed is sent during the drag when continuous is set, and otherwise once at the
 * end.
 */
#include "platform/views/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ControlDrawing.h"
#include "platform/views/Touch.h"

namespace ui {

namespace {

constexpr float kThumb = 23;
constexpr float kTrackHeight = 5;
// A touch this near the knob grabs it rather than jumping.
constexpr float kGrabSlop = 6;

}  // namespace

Slider::Slider() : Slider(Rect{}) {}

Slider::Slider(Rect frame) : Control(frame) {}

void Slider::setValue(float value, bool animated) {
    (void)animated;
    // NaN fails every comparison and would pass through the clamp, so it is replaced first.
    if (std::isnan(value)) value = minimumValue_;
    float v = std::clamp(value, minimumValue_, std::max(minimumValue_, maximumValue_));
    if (v == value_) return;
    value_ = v;
    setNeedsDisplay();
}

void Slider::setMinimumValue(float minimum) {
    minimumValue_ = minimum;
    // The maximum gives way to a higher minimum: setting 2 on a range of 0 to 1 makes both limits
    // 2, and setValue then moves the value to 2.
    if (maximumValue_ < minimum) maximumValue_ = minimum;
    setValue(value_);
    // The knob's place depends on the range, so a redraw is needed even when the value stays the
    // same.
    setNeedsDisplay();
}

void Slider::setMaximumValue(float maximum) {
    maximumValue_ = maximum;
    if (minimumValue_ > maximum) minimumValue_ = maximum;
    setValue(value_);
    setNeedsDisplay();
}

float Slider::thumbDiameter() const { return std::min(kThumb, bounds().height()); }

Rect Slider::thumbRect() const {
    Rect b = bounds();
    float d = thumbDiameter();
    float range = maximumValue_ - minimumValue_;
    float t = range > 0 ? (value_ - minimumValue_) / range : 0;
    // The knob's centre stays half a knob from either end. With width 223 and knob 23, a value
    // halfway along puts it at 11.5 + 0.5 * 200 = 111.5; valueAtX reverses this.
    float cx = b.minX() + d / 2 + t * std::max(0.0f, b.width() - d);
    return {cx - d / 2, b.midY() - d / 2, d, d};
}

float Slider::valueAtX(float x) const {
    Rect b = bounds();
    float d = thumbDiameter();
    float span = b.width() - d;
    // With no room for the knob to move there is nothing to divide by, so the minimum stands.
    if (span <= 0) return minimumValue_;
    float t = std::clamp((x - b.minX() - d / 2) / span, 0.0f, 1.0f);
    return minimumValue_ + t * (maximumValue_ - minimumValue_);
}

void Slider::track(float x, const Event& event) {
    float before = value_;
    setValue(valueAtX(x - grabOffset_));
    // Comparing after the clamp means that dragging on beyond an end sends nothing more.
    if (continuous && value_ != before) sendActionsForControlEvents(ControlEventValueChanged, &event);
}

bool Slider::beginTracking(const Touch& touch, const Event& event) {
    Point p = touch.locationInView(this);
    bool onKnob = thumbRect().inset(-kGrabSlop, -kGrabSlop).contains(p);
    // A finger that lands 4 points right of the knob's middle stays 4 points right of it, so
    // grabbing alone does not change the value.
    grabOffset_ = onKnob ? p.x - thumbRect().midX() : 0;
    // Stored before any jump, so that the jump counts as a change in endTracking.
    valueAtBegin_ = value_;
    if (!onKnob) track(p.x, event);
    return true;
}

bool Slider::continueTracking(const Touch& touch, const Event& event) {
    track(touch.locationInView(this).x, event);
    return true;
}

void Slider::endTracking(const Touch& touch, const Event& event) {
    (void)touch;
    if (!continuous && value_ != valueAtBegin_) sendActionsForControlEvents(ControlEventValueChanged, &event);
}

void Slider::drawRect(GraphicsContext& ctx, Rect rect) {
    (void)rect;
    Rect b = bounds();
    float d = thumbDiameter();
    Rect knob = thumbRect();
    Rect trackRect{b.minX() + d / 2, b.midY() - kTrackHeight / 2, std::max(0.0f, b.width() - d),
                   kTrackHeight};
    ctx.saveState();
    if (!enabled()) ctx.beginTransparencyLayer(controlstyle::kDisabledAlpha);
    ctx.setFillColor(controlstyle::track());
    ctx.fillRoundedRect(trackRect, kTrackHeight / 2);
    // The filled part runs to the knob's middle, and the knob, drawn last, covers its end.
    Rect filled{trackRect.minX(), trackRect.minY(), std::max(0.0f, knob.midX() - trackRect.minX()),
                kTrackHeight};
    ctx.setFillColor(controlstyle::tint());
    ctx.fillRoundedRect(filled, kTrackHeight / 2);
    controlstyle::drawKnob(ctx, knob);
    if (!enabled()) ctx.endTransparencyLayer();
    ctx.restoreState();
}

}  // namespace ui
