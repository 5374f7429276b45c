#pragma once
// Drives touches the way a person's fingers would, in window coordinates, advancing the main run
// loop's (virtual) clock between steps so that deferred calls and animations run in between.
// Fingers are numbered from 0; gestures use fingers 0 and 1.

#include <memory>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/views/Window.h"

namespace ui::testing {

class TouchDriver {
  public:
    // Without a window the driver uses the application's key window at each step.
    explicit TouchDriver(std::shared_ptr<Window> window = nullptr) : window_(std::move(window)) {}

    double stepInterval = 1.0 / 60;  // between the steps of a drag, pan or pinch
    double tapHold = 0.05;           // finger down to up in a tap
    double doubleTapGap = 0.1;       // between the two taps of a double tap
    double longPressHold = 0.6;

    void tap(Point at, int tapCount = 1);
    // Two taps, the second with tap count 2.
    void doubleTap(Point at);
    // Down at from, `steps` moves to `to`, up at `to`.
    void drag(Point from, Point to, int steps = 10);
    void longPress(Point at, double hold = -1);
    // Two fingers down at a and b, moved together by offset in steps, lifted.
    void twoFingerPan(Point a, Point b, Point offset, int steps = 10);
    // Two fingers on a horizontal line through center, from one distance apart to another.
    void pinch(Point center, float fromDistance, float toDistance, int steps = 10);

    // Single steps, for gestures of one's own.
    void down(int finger, Point at, int tapCount = 1);
    void move(int finger, Point to);
    void up(int finger, Point at);
    void cancel(int finger, Point at);
    void send(const std::vector<TouchInput>& touches);
    void wait(double seconds);

  private:
    std::shared_ptr<Window> target() const;

    std::shared_ptr<Window> window_;
};

}  // namespace ui::testing
