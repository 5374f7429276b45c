/*
 * Turns taps, drags, pans and pinches into touch events sent to a window. Every gesture is built
 * from send() and wait(): send() delivers the state of one or more fingers at the run loop's
 * current time, and wait() runs that loop forward before the next event. Events are therefore
 * spaced by the loop's clock, and whatever is due in between runs in between.
 */
#include "platform/testing/TouchDriver.h"

#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/views/Application.h"

namespace ui::testing {

namespace {

Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

// Looked up at each send, so without a fixed window a gesture follows a change of key window
// halfway through.
std::shared_ptr<Window> TouchDriver::target() const {
    return window_ ? window_ : Application::shared().keyWindow();
}

void TouchDriver::send(const std::vector<TouchInput>& touches) {
    auto w = target();
    if (!w) {
        log("TouchDriver: no window to touch");
        return;
    }
    w->sendTouches(touches, RunLoop::main().now());
}

void TouchDriver::wait(double seconds) { RunLoop::main().runFor(seconds); }

void TouchDriver::down(int finger, Point at, int tapCount) {
    send({{finger, TouchPhase::Began, at, tapCount}});
}

void TouchDriver::move(int finger, Point to) { send({{finger, TouchPhase::Moved, to}}); }

void TouchDriver::up(int finger, Point at) { send({{finger, TouchPhase::Ended, at}}); }

void TouchDriver::cancel(int finger, Point at) { send({{finger, TouchPhase::Cancelled, at}}); }

void TouchDriver::tap(Point at, int tapCount) {
    down(0, at, tapCount);
    wait(tapHold);
    up(0, at);
}

void TouchDriver::doubleTap(Point at) {
    tap(at, 1);
    wait(doubleTapGap);
    tap(at, 2);
}

void TouchDriver::drag(Point from, Point to, int steps) {
    // At least one step is made, which also keeps the division below from dividing by zero.
    if (steps < 1) steps = 1;
    down(0, from);
    for (int i = 1; i <= steps; ++i) {
        wait(stepInterval);
        // From x 0 to 100 in 10 steps the moves are at 10, 20 and so on up to 100; i starts at 1
        // because the finger went down at 0.
        move(0, lerp(from, to, static_cast<float>(i) / steps));
    }
    wait(stepInterval);
    up(0, to);
}

void TouchDriver::longPress(Point at, double hold) {
    down(0, at);
    // A negative hold selects longPressHold, while zero is taken as given.
    wait(hold < 0 ? longPressHold : hold);
    up(0, at);
}

void TouchDriver::twoFingerPan(Point a, Point b, Point offset, int steps) {
    if (steps < 1) steps = 1;
    // Both fingers travel in one send, so they go down at the same time.
    send({{0, TouchPhase::Began, a}, {1, TouchPhase::Began, b}});
    for (int i = 1; i <= steps; ++i) {
        wait(stepInterval);
        Point d = lerp({}, offset, static_cast<float>(i) / steps);
        send({{0, TouchPhase::Moved, a + d}, {1, TouchPhase::Moved, b + d}});
    }
    wait(stepInterval);
    send({{0, TouchPhase::Ended, a + offset}, {1, TouchPhase::Ended, b + offset}});
}

void TouchDriver::pinch(Point center, float fromDistance, float toDistance, int steps) {
    if (steps < 1) steps = 1;
    auto fingers = [&](float distance) {
        // With center.x 100 and distance 40 the fingers are at 80 and 120.
        return std::pair{Point{center.x - distance / 2, center.y}, Point{center.x + distance / 2, center.y}};
    };
    auto [a, b] = fingers(fromDistance);
    send({{0, TouchPhase::Began, a}, {1, TouchPhase::Began, b}});
    for (int i = 1; i <= steps; ++i) {
        wait(stepInterval);
        auto [p, q] = fingers(fromDistance + (toDistance - fromDistance) * static_cast<float>(i) / steps);
        send({{0, TouchPhase::Moved, p}, {1, TouchPhase::Moved, q}});
    }
    wait(stepInterval);
    auto [p, q] = fingers(toDistance);
    send({{0, TouchPhase::Ended, p}, {1, TouchPhase::Ended, q}});
}

}  // namespace ui::testing
