/*
 * Keeps one flag that endTracking flips through setOn and that drawRect turns into colours and
 * knob position at each repaint. setOn only stores the flag and asks for a redraw; the event
 * leaves from endTracking alone, once the new state is in place, so a handler that reads isOn sees
 * the flipped value.
 */
#include "platform/views/Switch.h"

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ControlDrawing.h"
#include "platform/views/Touch.h"

namespace ui {

Switch::Switch() : Switch(Rect{0, 0, 94, 27}) {}

Switch::Switch(Rect frame) : Control(frame) {}

void Switch::setOn(bool on, bool animated) {
    (void)animated;
    if (on == on_) return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::endTracking(const Touch& touch, const Event& event) {
    // Lifting the finger outside the bounds abandons the tap: no flip, no event.
    if (!pointInside(touch.locationInView(this))) return;
    setOn(!on_);
    sendActionsForControlEvents(ControlEventValueChanged, &event);
}

void Switch::drawRect(GraphicsContext& ctx, Rect rect) {
    Rect pill = rect.inset(0.5f, 0.5f);
    float radius = pill.height() / 2;
    ctx.saveState();
    if (!enabled()) ctx.beginTransparencyLayer(controlstyle::kDisabledAlpha);
    Color fill = on_ ? controlstyle::tint() : Color::white(0.93f);
    if (highlighted()) fill = Color::rgba(fill.r * 0.85f, fill.g * 0.85f, fill.b * 0.85f);
    ctx.setFillColor(fill);
    ctx.fillRoundedRect(pill, radius);
    controlstyle::strokeInside(ctx, rect, radius + 0.5f,
                               on_ ? Color::rgba(0.15f, 0.35f, 0.75f) : controlstyle::border());
    // In the default 94 by 27 frame the pill is 26 high, so the knob is 24 across, with one point
    // of pill showing around it.
    float d = pill.height() - 2;
    Rect knob{on_ ? pill.maxX() - d - 1 : pill.minX() + 1, pill.minY() + 1, d, d};
    Rect free = on_ ? Rect{pill.minX(), pill.minY(), knob.minX() - pill.minX(), pill.height()}
                    : Rect{knob.maxX(), pill.minY(), pill.maxX() - knob.maxX(), pill.height()};
    Font font = Font::boldSystemFont(std::max(8.0f, std::min(16.0f, pill.height() * 0.5f)));
    std::string word = on_ ? "ON" : "OFF";
    // A frame too narrow for the word plus 4 points simply goes without it.
    if (measureText(word, font).width <= free.width() - 4) {
        controlstyle::drawCentered(ctx, word, free, font, on_ ? Color::whiteColor() : Color::white(0.45f));
    }
    controlstyle::drawKnob(ctx, knob);
    if (!enabled()) ctx.endTransparencyLayer();
    ctx.restoreState();
}

}  // namespace ui
