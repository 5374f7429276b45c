/*
 * Plays scripted gestures through the harness and checks the phases, places, tap counts and times
 * that reach a view. The fixture puts a recording Pad in a window at (100, 100), so a gesture
 * given in window coordinates is recorded 100 less on each axis. Times are compared as gaps
 * between records, not as absolute values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "platform/testing/AppHarness.h"
#include "platform/views/Event.h"

using ui::Point;
using ui::Rect;
using ui::TouchPhase;

namespace {

struct Seen {
    TouchPhase phase;
    int touchId;
    int tapCount;
    Point location;
    double time;
    // Counts the touches of the whole event, not of the set handed over, which tells one event
    // with two fingers from two events with one each.
    size_t eventTouches;
};

struct Pad : ui::View {
    std::vector<Seen> seen;
    // Adds one record per touch, so an event that moves two fingers adds two.
    void note(const ui::TouchSet& touches, const ui::Event& e) {
        for (auto& t : touches) {
            seen.push_back({t->phase, t->touchId, t->tapCount, t->locationInView(this), t->timestamp,
                            e.allTouches().size()});
        }
    }
    void touchesBegan(const ui::TouchSet& t, const ui::Event& e) override { note(t, e); }
    void touchesMoved(const ui::TouchSet& t, const ui::Event& e) override { note(t, e); }
    void touchesEnded(const ui::TouchSet& t, const ui::Event& e) override { note(t, e); }
    void touchesCancelled(const ui::TouchSet& t, const ui::Event& e) override { note(t, e); }

    std::string phases() const {
        std::string s;
        // The phase's numeric value picks the letter, so this string has to follow the order of
        // the enum: 0 gives B, 1 gives M, 3 gives E.
        for (auto& x : seen) s += "BMSEC"[static_cast<int>(x.phase)];
        return s;
    }
};

class TouchDriverTest : public ::testing::Test {
  protected:
    ui::testing::AppHarness harness;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    std::shared_ptr<Pad> pad = std::make_shared<Pad>();
    void SetUp() override {
        window->makeKeyAndVisible();
        pad->setFrame({100, 100, 600, 400});
        // The two-finger gestures need both touches delivered to this one view.
        pad->multipleTouchEnabled = true;
        window->addSubview(pad);
    }
};

}  // namespace

TEST_F(TouchDriverTest, ADragBeginsMovesInStepsAndEnds) {
    harness.touches.drag({110, 110}, {210, 160}, 4);
    EXPECT_EQ(pad->phases(), "BMMMME");
    auto& s = pad->seen;
    EXPECT_EQ(s.front().location, (Point{10, 10}));
    // Four steps cover (100, 50), so each adds (25, 12.5). After two moves the finger is at (160,
    // 135) in the window, which is (60, 35) in the pad.
    EXPECT_EQ(s[2].location, (Point{60, 35}));
    EXPECT_EQ(s.back().location, (Point{110, 60}));
    for (size_t i = 1; i < s.size(); ++i) EXPECT_NEAR(s[i].time - s[i - 1].time, 1.0 / 60, 1e-9);
}

TEST_F(TouchDriverTest, ADoubleTapIsTwoTapsTheSecondCountingTwo) {
    harness.touches.doubleTap({300, 300});
    ASSERT_EQ(pad->phases(), "BEBE");
    auto& s = pad->seen;
    EXPECT_EQ(s[0].tapCount, 1);
    EXPECT_EQ(s[2].tapCount, 2);
    EXPECT_EQ(s[3].tapCount, 2);
    EXPECT_NEAR(s[1].time - s[0].time, 0.05, 1e-9);
    EXPECT_NEAR(s[2].time - s[1].time, 0.1, 1e-9);
}

TEST_F(TouchDriverTest, ALongPressHoldsWhileTheClockRuns) {
    bool firedWhileDown = false;
    // Due at 0.5 s, inside the 0.6 s hold. It sees "B" only if the driver advances the clock
    // between the touch's start and its end.
    ui::RunLoop::main().performAfterDelay(0.5, [&] { firedWhileDown = pad->phases() == "B"; });
    harness.touches.longPress({300, 300});
    EXPECT_TRUE(firedWhileDown);
    EXPECT_EQ(pad->phases(), "BE");
    EXPECT_NEAR(pad->seen[1].time - pad->seen[0].time, 0.6, 1e-9);
}

TEST_F(TouchDriverTest, TwoFingerPansAndPinchesMoveBothFingersTogether) {
    harness.touches.twoFingerPan({200, 200}, {300, 200}, {40, -20}, 2);
    // Each step moves both fingers in one event of two touches.
    EXPECT_EQ(pad->phases(), "BBMMMMEE");
    for (auto& s : pad->seen) EXPECT_EQ(s.eventTouches, 2u);
    // Records 6 and 7 are the two ends: (200 + 40 - 100, 200 - 20 - 100) is (140, 80), and the
    // second finger stays 100 to its right.
    EXPECT_EQ(pad->seen[6].location, (Point{140, 80}));
    EXPECT_EQ(pad->seen[7].location, (Point{240, 80}));

    pad->seen.clear();
    harness.touches.pinch({400, 300}, 100, 300, 4);
    EXPECT_EQ(pad->phases(), "BBMMMMMMMMEE");
    auto& s = pad->seen;
    // The fingers start 100 apart around x = 400, at 350 and 450, and end 300 apart, at 250 and
    // 550. Less the pad's 100, that is 250 and 350, then 150 and 450.
    EXPECT_EQ(s[0].location, (Point{250, 200}));
    EXPECT_EQ(s[1].location, (Point{350, 200}));
    EXPECT_EQ(s[10].location, (Point{150, 200}));
    EXPECT_EQ(s[11].location, (Point{450, 200}));
}
