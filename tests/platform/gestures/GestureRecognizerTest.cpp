/*
 * Drives scripted finger input through a window and checks what swipe, pan, pinch and long press
 * recognizers report, and how they share a touch with the view below and with each other. The
 * fixture puts one large view in a visible window; tests attach recognizers to it or to a subview,
 * and most actions append state names to a log. Expectations are therefore ordered lists, where an
 * empty log means that no action fired. Timing is read from the main run loop, the same clock that
 * the long press waits on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/gestures/LongPressGestureRecognizer.h"
#include "platform/gestures/PanGestureRecognizer.h"
#include "platform/gestures/PinchGestureRecognizer.h"
#include "platform/gestures/SwipeGestureRecognizer.h"
#include "platform/testing/AppHarness.h"
#include "platform/views/Event.h"
#include "platform/views/Window.h"

using ui::GestureRecognizer;
using ui::GestureRecognizerState;
using ui::Point;
using ui::Rect;
using ui::View;

namespace {

using Log = std::vector<std::string>;

// The tests compare these strings literally, and folded() looks for "changed", so a renamed state
// must be renamed there too. The switch has no default, which lets a compiler warn when an
// enumerator is added; "?" is left for values outside the enumeration.
const char* name(GestureRecognizerState s) {
    switch (s) {
        case GestureRecognizerState::Possible:
            return "possible";
        case GestureRecognizerState::Began:
            return "began";
        case GestureRecognizerState::Changed:
            return "changed";
        case GestureRecognizerState::Ended:
            return "ended";
        case GestureRecognizerState::Cancelled:
            return "cancelled";
        case GestureRecognizerState::Failed:
            return "failed";
    }
    return "?";
}

// The states an action saw, with repeated changes folded into one "changed".
Log folded(const Log& log) {
    Log out;
    for (const auto& s : log) {
        // Only neighbouring repeats fold: began, changed, changed, ended becomes began, changed,
        // ended. A second began would still show. Prefixed entries such as "pan.changed" do not
        // match and are kept one by one.
        if (!out.empty() && s == "changed" && out.back() == "changed") continue;
        out.push_back(s);
    }
    return out;
}

// Builds a recognizer whose action logs its state at the moment of each call. The prefix is copied
// into the action but the log is held by reference, so the log must still exist whenever the
// recognizer can fire.
template <class R>
std::shared_ptr<R> recording(Log& log, const std::string& prefix = "") {
    return std::make_shared<R>(
        [&log, prefix](GestureRecognizer* r) { log.push_back(prefix + name(r->state())); });
}

// Takes touches and records what it gets.
struct TouchView : View {
    // Has to point at a log before the first touch arrives, because the handlers use it without a
    // check.
    Log* log = nullptr;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { log->push_back("view.began"); }
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override { log->push_back("view.moved"); }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { log->push_back("view.ended"); }
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override {
        log->push_back("view.cancelled");
    }
};

// Answers the recognizer's questions from plain fields, which a test may change between gestures.
// Only the question whether to begin is counted in asked. The onShouldBegin hook runs before the
// answer is returned, so it can still adjust the recognizer just before it begins.
struct Delegate : ui::GestureRecognizerDelegate {
    bool begin = true;
    bool simultaneous = false;
    bool receive = true;
    int asked = 0;
    std::function<void(GestureRecognizer*)> onShouldBegin;
    bool gestureRecognizerShouldBegin(GestureRecognizer* r) override {
        ++asked;
        if (onShouldBegin) onShouldBegin(r);
        return begin;
    }
    bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer*,
                                                                             GestureRecognizer*) override {
        return simultaneous;
    }
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer*, const ui::Touch&) override {
        return receive;
    }
};

class Gestures : public ::testing::Test {
  protected:
    // Declared first because fingers is bound to its touch driver. Members are destroyed in
    // reverse order, so the harness also outlives the window and the view.
    ui::testing::AppHarness harness;
    ui::testing::TouchDriver& fingers = harness.touches;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 1024, 768});
    std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 1024, 768});
    Log log;

    void SetUp() override {
        window->addSubview(view);
        window->makeKeyAndVisible();
    }
    double now() const { return ui::RunLoop::main().now(); }
};

}  // namespace

TEST_F(Gestures, SwipesByDirectionSpeedAndStraightness) {
    struct Case {
        const char* what;
        unsigned direction;
        Point from, to;
        int steps;  // of 1/60 s each
        bool recognized;
    };
    // Each failing row misses on one point: 60 points over a whole second is too slow, while 80
    // points across for 100 along is too steep. The first row drifts 10 points over 200 and still
    // counts as straight.
    const Case cases[] = {
        {"right", ui::SwipeGestureRecognizerDirectionRight, {100, 300}, {300, 310}, 10, true},
        {"left", ui::SwipeGestureRecognizerDirectionLeft, {400, 300}, {200, 300}, 10, true},
        {"down", ui::SwipeGestureRecognizerDirectionDown, {400, 100}, {400, 300}, 10, true},
        {"either way",
         ui::SwipeGestureRecognizerDirectionLeft | ui::SwipeGestureRecognizerDirectionRight,
         {400, 300},
         {200, 300},
         10,
         true},
        {"against the direction",
         ui::SwipeGestureRecognizerDirectionRight,
         {400, 300},
         {200, 300},
         10,
         false},
        {"too short", ui::SwipeGestureRecognizerDirectionRight, {100, 300}, {140, 300}, 10, false},
        {"too slow", ui::SwipeGestureRecognizerDirectionRight, {100, 300}, {160, 300}, 60, false},
        {"too steep", ui::SwipeGestureRecognizerDirectionRight, {100, 300}, {200, 380}, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        auto swipe = recording<ui::SwipeGestureRecognizer>(log);
        swipe->direction = c.direction;
        view->addGestureRecognizer(swipe);
        fingers.drag(c.from, c.to, c.steps);
        EXPECT_EQ(log, c.recognized ? Log{"ended"} : Log{});
        EXPECT_EQ(swipe->state(), GestureRecognizerState::Possible);  // reset once the finger is up
        // The view outlives the loop pass, so a recognizer left attached would also log during the
        // next row's drag.
        view->removeGestureRecognizer(swipe.get());
    }
}

TEST_F(Gestures, ASwipeNeedsItsNumberOfFingers) {
    auto swipe = recording<ui::SwipeGestureRecognizer>(log);
    swipe->numberOfTouchesRequired = 2;
    view->addGestureRecognizer(swipe);
    fingers.drag({100, 300}, {300, 300});
    EXPECT_EQ(log, Log{});
    // Both fingers travel 200 points to the right together. The one-finger drag logged nothing, so
    // a single "ended" can only come from this gesture.
    fingers.twoFingerPan({100, 300}, {100, 400}, {200, 0});
    EXPECT_EQ(log, Log{"ended"});
}

TEST_F(Gestures, APanReportsItsTranslationLocationAndVelocity) {
    std::vector<Point> translations;
    Point location;
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&](GestureRecognizer* r) {
        auto* p = static_cast<ui::PanGestureRecognizer*>(r);
        log.push_back(name(r->state()));
        translations.push_back(p->translationInView(nullptr));
        location = p->locationInView(nullptr);
    });
    view->addGestureRecognizer(pan);
    fingers.drag({100, 100}, {200, 150}, 10);
    // The first step (10, 5) is already over 10 points from the start.
    EXPECT_EQ(folded(log), (Log{"began", "changed", "ended"}));
    ASSERT_EQ(translations.size(), 11u);  // began at step 1, changed at 2 to 10, ended
    // The translation counts from where the finger went down, so the step that triggers the pan is
    // already included in the first report and not lost.
    EXPECT_FLOAT_EQ(translations.front().x, 10);
    EXPECT_FLOAT_EQ(translations.front().y, 5);
    EXPECT_FLOAT_EQ(translations.back().x, 100);
    EXPECT_FLOAT_EQ(translations.back().y, 50);
    EXPECT_FLOAT_EQ(location.x, 200);
    EXPECT_FLOAT_EQ(location.y, 150);
}

TEST_F(Gestures, APanInAScaledViewAndTheResetTranslationOfAFollower) {
    // A view drawn at half size: a finger's 100 points are 200 of the view's own.
    auto half = std::make_shared<View>(Rect{0, 0, 400, 400});
    view->addSubview(half);
    half->setTransform(ui::AffineTransform::scale(0.5f, 0.5f));
    Point followed;  // what a handler that resets the translation each time adds up
    Point velocity;
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&](GestureRecognizer* r) {
        auto* p = static_cast<ui::PanGestureRecognizer*>(r);
        followed = followed + p->translationInView(half.get());
        velocity = p->velocityInView(nullptr);
        // Resetting here makes each call report only the new movement: 10 window points are 20 in
        // the half-size view, and ten steps add up to 200. Without the reset the running totals
        // 20, 40 and so on to 200 would be summed, with the last one counted again at the end.
        p->setTranslation({0, 0}, half.get());
    });
    half->addGestureRecognizer(pan);
    fingers.drag({150, 200}, {250, 200}, 10);  // 10 points per 1/60 s
    EXPECT_NEAR(followed.x, 200, 1e-3);
    EXPECT_NEAR(followed.y, 0, 1e-3);
    EXPECT_NEAR(velocity.x, 600, 1);
}

TEST_F(Gestures, APanWithinItsTouchLimits) {
    auto pan = recording<ui::PanGestureRecognizer>(log);
    pan->minimumNumberOfTouches = 2;
    pan->maximumNumberOfTouches = 2;
    std::vector<size_t> counts;
    // A second action runs beside the logging one. It reads the count during the gesture because
    // the recognizer resets once the fingers are up.
    pan->addAction([&](GestureRecognizer* r) { counts.push_back(r->numberOfTouches()); });
    view->addGestureRecognizer(pan);
    fingers.drag({100, 100}, {300, 100});
    EXPECT_EQ(log, Log{});
    fingers.twoFingerPan({100, 100}, {200, 100}, {0, 100});
    EXPECT_EQ(folded(log), (Log{"began", "changed", "ended"}));
    EXPECT_EQ(counts.front(), 2u);
    EXPECT_FLOAT_EQ(pan->translationInView(nullptr).y, 0);  // reset after the fingers are up
}

TEST_F(Gestures, ALiftedFingerDoesNotMakeThePanJump) {
    std::vector<Point> translations;
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&](GestureRecognizer* r) {
        translations.push_back(static_cast<ui::PanGestureRecognizer*>(r)->translationInView(nullptr));
    });
    view->addGestureRecognizer(pan);
    fingers.send({{0, ui::TouchPhase::Began, {100, 100}}, {1, ui::TouchPhase::Began, {300, 100}}});
    fingers.send({{0, ui::TouchPhase::Moved, {120, 100}}, {1, ui::TouchPhase::Moved, {320, 100}}});
    fingers.up(1, {320, 100});  // the centroid would jump 100 points left
    fingers.move(0, {130, 100});
    fingers.up(0, {130, 100});
    ASSERT_GE(translations.size(), 3u);
    // The centroid moves from x = 200 to 220, which gives 20. After the lift only finger 0 counts,
    // and its step from 120 to 130 adds 10, which gives 30. Measuring the remaining finger against
    // the old centroid would give -70.
    EXPECT_FLOAT_EQ(translations[0].x, 20);
    EXPECT_FLOAT_EQ(translations.back().x, 30);
}

TEST_F(Gestures, APinchScalesFromWhereItWasSet) {
    Delegate d;
    std::vector<float> scales;
    float velocity = 0;
    auto pinch = std::make_shared<ui::PinchGestureRecognizer>([&](GestureRecognizer* r) {
        log.push_back(name(r->state()));
        scales.push_back(static_cast<ui::PinchGestureRecognizer*>(r)->scale());
        velocity = static_cast<ui::PinchGestureRecognizer*>(r)->velocity();
    });
    view->addGestureRecognizer(pinch);
    fingers.pinch({500, 400}, 100, 200, 10);
    EXPECT_EQ(folded(log), (Log{"began", "changed", "ended"}));
    // The first step parts the fingers from 100 to 110 points, so the pinch begins at 1.1 and not
    // at 1. The last distance of 200 gives 2.
    EXPECT_NEAR(scales.front(), 1.1f, 1e-4);
    EXPECT_NEAR(scales.back(), 2.0f, 1e-4);
    EXPECT_NEAR(velocity, 0.1f * 60, 0.05);  // 10 of 100 points per 1/60 s

    // A delegate that starts it at the zoom shown: the scale grows from there.
    log.clear();
    scales.clear();
    pinch->delegate = &d;
    // Setting the scale while the recognizer asks to begin makes the present distance the new
    // base. The first report is therefore 0.75 itself, and later ones multiply it by the distance
    // divided by 190.
    d.onShouldBegin = [](GestureRecognizer* r) {
        static_cast<ui::PinchGestureRecognizer*>(r)->setScale(0.75f);
    };
    fingers.pinch({500, 400}, 200, 100, 10);
    EXPECT_NEAR(scales.front(), 0.75f, 1e-4);
    EXPECT_NEAR(scales.back(), 0.75f * 100 / 190, 1e-4);  // began at 190 points apart
}

TEST_F(Gestures, APinchSubclassTakesTheTouchCallsAfterTheBase) {
    // As a page's pinch does: the midpoint of the event's first two touches, in the view.
    struct CenteredPinch : ui::PinchGestureRecognizer {
        using PinchGestureRecognizer::PinchGestureRecognizer;
        Point centerOfPinch;
        void note(const ui::Event& e) {
            // With fewer than two touches in the event there is no midpoint, so the last one is
            // kept.
            if (e.allTouches().size() < 2) return;
            Point a = e.allTouches()[0]->locationInView(view());
            Point b = e.allTouches()[1]->locationInView(view());
            centerOfPinch = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        }
        void touchesBegan(const ui::TouchSet& t, const ui::Event& e) override {
            // The base class goes first, so an action fired from within this call still sees the
            // midpoint noted for the previous event.
            PinchGestureRecognizer::touchesBegan(t, e);
            note(e);
        }
        void touchesMoved(const ui::TouchSet& t, const ui::Event& e) override {
            PinchGestureRecognizer::touchesMoved(t, e);
            note(e);
        }
    };
    auto offset = std::make_shared<View>(Rect{50, 50, 900, 700});
    view->addSubview(offset);
    // Starts at a point the pinch cannot produce here, so the checks below fail if the action
    // never sees the began state.
    Point atBegin{-1, -1};
    auto pinch = std::make_shared<CenteredPinch>([&](GestureRecognizer* r) {
        auto* p = static_cast<CenteredPinch*>(r);
        if (r->state() == GestureRecognizerState::Began) atBegin = p->centerOfPinch;
    });
    offset->addGestureRecognizer(pinch);
    fingers.send({{0, ui::TouchPhase::Began, {100, 100}}, {1, ui::TouchPhase::Began, {300, 200}}});
    // The window midpoint (200, 150) is (150, 100) in a view whose origin is at (50, 50). The
    // fingers then part evenly, so the midpoint is the same when the pinch begins.
    EXPECT_FLOAT_EQ(pinch->centerOfPinch.x, 150);
    EXPECT_FLOAT_EQ(pinch->centerOfPinch.y, 100);
    fingers.send({{0, ui::TouchPhase::Moved, {90, 100}}, {1, ui::TouchPhase::Moved, {310, 200}}});
    fingers.send({{0, ui::TouchPhase::Ended, {90, 100}}, {1, ui::TouchPhase::Ended, {310, 200}}});
    EXPECT_FLOAT_EQ(atBegin.x, 150);
    EXPECT_FLOAT_EQ(atBegin.y, 100);
    EXPECT_NEAR(pinch->scale(), 1, 1e-6);  // reset afterwards
}

TEST_F(Gestures, ALongPressBeginsOnTheRunLoopsClock) {
    struct Case {
        const char* what;
        double hold;
        Point moveBy;
        Log expected;
    };
    // The allowance is tested on both sides: a move by (6, 6) is about 8.5 points and is
    // tolerated, while 12 points makes the press fail.
    const Case cases[] = {
        {"held", 0.6, {0, 0}, {"began", "ended"}},
        {"lifted early", 0.4, {0, 0}, {}},
        {"moved within the allowance", 0.6, {6, 6}, {"began", "ended"}},
        {"moved too far", 0.6, {12, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        auto press = recording<ui::LongPressGestureRecognizer>(log);
        press->minimumPressDuration = 0.5;
        // The start time is taken before the finger goes down, and the clock does not move in
        // between, so beganAt is the true length of the hold.
        double beganAt = -1, start = now();
        press->addAction([&](GestureRecognizer* r) {
            if (r->state() == GestureRecognizerState::Began) beganAt = now() - start;
        });
        view->addGestureRecognizer(press);
        fingers.down(0, {200, 200});
        fingers.wait(0.1);
        fingers.move(0, Point{200, 200} + c.moveBy);
        fingers.wait(c.hold - 0.1);
        fingers.up(0, Point{200, 200} + c.moveBy);
        EXPECT_EQ(log, c.expected);
        if (!c.expected.empty()) {
            // The press has to begin at 0.5 s, in the middle of the wait, and not when the wait
            // ends at 0.6 s or when the finger lifts.
            EXPECT_NEAR(beganAt, 0.5, 1e-9);
        }
        view->removeGestureRecognizer(press.get());
        // Runs for longer than the press duration, so that a timer left over from this row cannot
        // fire during the next one.
        ui::RunLoop::main().runFor(1);
    }
}

TEST_F(Gestures, ATwoFingerLongPressWaitsForTheSecondFinger) {
    auto press = recording<ui::LongPressGestureRecognizer>(log);
    press->numberOfTouchesRequired = 2;
    press->minimumPressDuration = 0.5;
    view->addGestureRecognizer(press);
    fingers.longPress({200, 200}, 1.0);
    EXPECT_EQ(log, Log{});

    fingers.down(0, {200, 200});
    fingers.wait(0.3);
    fingers.down(1, {300, 300});
    fingers.wait(0.3);  // 0.6 s after the first finger, 0.3 s after the second
    EXPECT_EQ(log, Log{});
    // This brings the time since the second finger to 0.6 s, past the 0.5 s required. The count
    // started again from that finger and not from the first.
    fingers.wait(0.3);
    EXPECT_EQ(log, Log{"began"});
    EXPECT_EQ(press->numberOfTouches(), 2u);
    fingers.move(1, {350, 350});  // once begun, moving changes it
    // The two fingers lift one after the other, yet the log may hold only one "ended".
    fingers.up(1, {350, 350});
    fingers.up(0, {200, 200});
    EXPECT_EQ(log, (Log{"began", "changed", "ended"}));
}

TEST_F(Gestures, TheViewSeesTheTouchUntilARecognizerCancelsIt) {
    auto target = std::make_shared<TouchView>();
    target->log = &log;
    target->setFrame({0, 0, 600, 600});
    view->addSubview(target);
    auto pan = recording<ui::PanGestureRecognizer>(log, "pan.");
    view->addGestureRecognizer(pan);

    fingers.down(0, {100, 100});
    fingers.move(0, {105, 100});
    // At 5 points from the start the pan was still undecided and the view got the move. At 20
    // points the pan begins: the view is told of the cancellation first and hears nothing more of
    // this touch.
    fingers.move(0, {120, 100});
    fingers.move(0, {130, 100});
    fingers.up(0, {130, 100});
    EXPECT_EQ(log,
              (Log{"view.began", "view.moved", "view.cancelled", "pan.began", "pan.changed", "pan.ended"}));

    log.clear();
    // With cancelling off, the view keeps its touch to the end. The order of the log also shows
    // that the recognizer handles each event before the view does.
    pan->cancelsTouchesInView = false;
    fingers.down(0, {100, 100});
    fingers.move(0, {120, 100});
    fingers.up(0, {120, 100});
    EXPECT_EQ(log, (Log{"view.began", "pan.began", "view.moved", "pan.ended", "view.ended"}));
}

TEST_F(Gestures, ADelegateRefusesToBeginOrToReceiveTouches) {
    auto target = std::make_shared<TouchView>();
    target->log = &log;
    target->setFrame({0, 0, 600, 600});
    view->addSubview(target);
    Delegate d;
    d.begin = false;
    auto pan = recording<ui::PanGestureRecognizer>(log, "pan.");
    pan->delegate = &d;
    view->addGestureRecognizer(pan);
    fingers.drag({100, 100}, {200, 100}, 4);
    EXPECT_EQ(d.asked, 1);  // failed at the first attempt, then left alone
    // A recognizer that was refused must not cancel the view's touch, so all four moves and the
    // end still arrive.
    EXPECT_EQ(log, (Log{"view.began", "view.moved", "view.moved", "view.moved", "view.moved", "view.ended"}));

    log.clear();
    d.begin = true;
    // Refusing the touch keeps it from the recognizer altogether, so the question whether to begin
    // is never put and asked stays at 1.
    d.receive = false;
    fingers.drag({100, 100}, {200, 100}, 4);
    EXPECT_EQ(d.asked, 1);
    EXPECT_TRUE(pan->touches().empty());
    EXPECT_EQ(log.back(), "view.ended");

    // The delegate would now agree to everything, so an unchanged count shows that a disabled
    // recognizer does not get as far as asking.
    pan->enabled = false;
    d.receive = true;
    fingers.drag({100, 100}, {200, 100}, 4);
    EXPECT_EQ(d.asked, 1);
}

TEST_F(Gestures, RecognizersOnOneTouchExcludeEachOtherUnlessADelegateAllows) {
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow ? "simultaneous" : "exclusive");
        log.clear();
        Delegate d;
        d.simultaneous = allow;
        auto press = recording<ui::LongPressGestureRecognizer>(log, "press.");
        press->minimumPressDuration = 0.2;
        auto pan = recording<ui::PanGestureRecognizer>(log, "pan.");
        pan->delegate = &d;  // one delegate is enough to allow both
        auto swipe = recording<ui::SwipeGestureRecognizer>(log, "swipe.");
        view->addGestureRecognizer(press);
        view->addGestureRecognizer(pan);
        view->addGestureRecognizer(swipe);

        // The press begins first and makes the swipe, which has no delegate, fail; the pan may
        // join it only when its delegate allows.
        fingers.down(0, {100, 100});
        // Lasts beyond the press duration of 0.2 s while the finger is still, so the press has
        // begun before the pan has any movement to judge.
        fingers.wait(0.3);
        fingers.move(0, {130, 100});
        fingers.move(0, {200, 100});
        fingers.up(0, {200, 100});
        // In each event the press, which was added first, logs before the pan. The pan begins on
        // the 30-point move and then reports alongside the press until both end.
        Log expected = allow ? Log{"press.began", "press.changed", "pan.began", "press.changed",
                                   "pan.changed", "press.ended",   "pan.ended"}
                             : Log{"press.began", "press.changed", "press.changed", "press.ended"};
        EXPECT_EQ(log, expected);
        for (auto* r : std::vector<GestureRecognizer*>{press.get(), pan.get(), swipe.get()}) {
            EXPECT_EQ(r->state(), GestureRecognizerState::Possible);
            // The delegate lives only for this pass while the view stays, so the pan that points
            // to it has to be detached before the pass ends.
            view->removeGestureRecognizer(r);
        }
    }
}
