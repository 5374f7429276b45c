/*
 * Draws a wheel of twelve spokes whose brightest one moves round with the run loop's clock.
 * Starting and stopping only set flags and ask for a redraw; the motion comes from drawRect(),
 * which schedules the next redraw itself. nextFrame_ holds the pending task, with 0 for none, so
 * there is at most one at a time.
 */
#include "platform/views/ActivityIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"

namespace ui {

namespace {

constexpr int kSpokes = 12;
constexpr double kTurnsPerSecond = 1;
// One frame per spoke: at one turn a second, the lead moves on by one spoke every twelfth of a
// second.
constexpr double kFrameInterval = 1.0 / kSpokes;

float sizeFor(ActivityIndicatorStyle style) { return style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20; }

}  // namespace

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style)
    : ActivityIndicator(Rect{0, 0, sizeFor(style), sizeFor(style)}) {
    style_ = style;
}

ActivityIndicator::ActivityIndicator(Rect frame) : View(frame) {
    opaque = false;
    userInteractionEnabled = false;
    setHidden(true);
}

ActivityIndicator::~ActivityIndicator() {
    // A frame still pending is taken off the run loop when the wheel goes away.
    if (nextFrame_) RunLoop::main().cancel(nextFrame_);
}

void ActivityIndicator::setStyle(ActivityIndicatorStyle style) {
    // Changes the colour only; the frame keeps the size it was given at construction.
    style_ = style;
    setNeedsDisplay();
}

void ActivityIndicator::startAnimating() {
    animating_ = true;
    setHidden(false);
    setNeedsDisplay();
}

void ActivityIndicator::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
    setNeedsDisplay();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // Turning the setting off does not bring back a wheel that is already hidden.
    if (hides && !animating_) setHidden(true);
}

void ActivityIndicator::drawRect(GraphicsContext& ctx, Rect rect) {
    float radius = std::min(rect.width(), rect.height()) / 2;
    if (radius <= 0) return;
    Color spoke = style_ == ActivityIndicatorStyle::Gray ? Color::white(0.35f) : Color::whiteColor();
    // The lead spoke steps round with the clock; a stopped wheel stands still.
    int lead = 0;
    if (animating_) {
        double turns = RunLoop::main().now() * kTurnsPerSecond;
        // At 2.25 seconds the fraction is 0.25, so the lead is spoke 3.
        lead = static_cast<int>(std::fmod(turns, 1.0) * kSpokes);
    }
    Point c = rect.center();
    float width = std::max(1.5f, radius * 0.18f);
    ctx.saveState();
    ctx.setLineWidth(width);
    for (int i = 0; i < kSpokes; ++i) {
        // Taking off a quarter turn puts spoke 0 at the top.
        float angle = static_cast<float>(i) * 2 * 3.14159265f / kSpokes - 3.14159265f / 2;
        // Counts how many spokes behind the lead this one is; adding kSpokes keeps the value from
        // going negative. With lead 3, spoke 3 has age 0 and full alpha, spoke 2 has age 1 and
        // 0.9375, and spoke 4 has age 11 and 0.3125.
        int age = (lead - i + kSpokes) % kSpokes;
        ctx.setStrokeColor(spoke.withAlpha(1.0f - 0.75f * static_cast<float>(age) / kSpokes));
        ctx.beginPath();
        ctx.moveTo({c.x + std::cos(angle) * radius * 0.45f, c.y + std::sin(angle) * radius * 0.45f});
        ctx.lineTo(
            {c.x + std::cos(angle) * (radius - width / 2), c.y + std::sin(angle) * (radius - width / 2)});
        ctx.strokePath();
    }
    ctx.restoreState();
    // Several draws before the next frame must not stack up tasks, so a pending one is enough.
    if (!animating_ || nextFrame_) return;
    std::weak_ptr<Responder> weak = weak_from_this();
    nextFrame_ = RunLoop::main().performAfterDelay(kFrameInterval, [weak] {
        auto self = std::static_pointer_cast<ActivityIndicator>(weak.lock());
        if (!self) return;
        self->nextFrame_ = 0;
        // Out of a window the chain of frames ends here; the next draw while animating starts it
        // again.
        if (self->animating_ && self->window()) self->setNeedsDisplay();
    });
}

}  // namespace ui
