/*
 * Drives touches through a window and checks which responders hear of them, and in what order.
 * Views, controllers and the window are wrapped so that they append a name and phase to one shared
 * log and then forward the call as their base class does, so the log spells out the path of a
 * touch. Other tests look at the current event itself, at who keeps views alive during delivery,
 * and at gesture recognizers, which log to the same place. Time comes from the run loop, so a test
 * that needs touches with different start times has to run it between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/testing/AppHarness.h"
#include "platform/views/Event.h"
#include "platform/views/GestureRecognizerBase.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"

using ui::Point;
using ui::Rect;
using ui::TouchPhase;
using ui::View;

namespace {

using Log = std::vector<std::string>;

// Records the touch calls it gets, by name, and passes them on as a plain view does.
template <class Base>
struct Recording : Base {
    // Not owned. While it is null nothing is logged, but the counts below are still updated.
    Log* log = nullptr;
    std::string name;
    bool swallow = false;  // handle instead of passing up
    // Size of the set handed to this responder in its latest call; lastEventCount is the size of
    // the whole event, so the two differ when fingers rest on several views.
    size_t lastTouchCount = 0;
    size_t lastEventCount = 0;

    // Runs before the call is forwarded, so the log reads from the hit view outwards.
    void record(const char* what, const ui::TouchSet& t, const ui::Event& e) {
        if (log) log->push_back(name + "." + what);
        lastTouchCount = t.size();
        lastEventCount = e.allTouches().size();
    }
    // Calling Base is what sends the touch further up the chain. With swallow set the chain ends
    // here, though the call itself has been logged.
    void touchesBegan(const ui::TouchSet& t, const ui::Event& e) override {
        record("began", t, e);
        if (!swallow) Base::touchesBegan(t, e);
    }
    void touchesMoved(const ui::TouchSet& t, const ui::Event& e) override {
        record("moved", t, e);
        if (!swallow) Base::touchesMoved(t, e);
    }
    void touchesEnded(const ui::TouchSet& t, const ui::Event& e) override {
        record("ended", t, e);
        if (!swallow) Base::touchesEnded(t, e);
    }
    void touchesCancelled(const ui::TouchSet& t, const ui::Event& e) override {
        record("cancelled", t, e);
        if (!swallow) Base::touchesCancelled(t, e);
    }
};

using RecordingView = Recording<View>;
using RecordingController = Recording<ui::ViewController>;
using RecordingWindow = Recording<ui::Window>;

// Gives the object its log and name before it can get any touch. The frame is applied to View
// types only: a controller has no such setter, and if constexpr keeps that call from being
// compiled for it. The log must outlive the object.
template <class T>
std::shared_ptr<T> make(Log& log, const std::string& name, Rect frame = {}) {
    auto v = std::make_shared<T>();
    v->log = &log;
    v->name = name;
    if constexpr (std::is_base_of_v<View, T>) v->setFrame(frame);
    return v;
}

// Member order matters. The window's initialiser takes the address of log, so log has to come
// first, and the harness is built before the window and destroyed after it.
class TouchDelivery : public ::testing::Test {
  protected:
    ui::testing::AppHarness harness;
    Log log;
    std::shared_ptr<RecordingWindow> window = make<RecordingWindow>(log, "window", {0, 0, 1024, 768});
    void SetUp() override { window->makeKeyAndVisible(); }
    // Points are in window coordinates, and the timestamp is the run loop's present time. The same
    // id must be used from Began to Ended or Cancelled for the calls to count as one finger.
    void touch(int id, TouchPhase phase, Point p, int taps = 1) {
        window->handleTouch(id, phase, p, ui::RunLoop::main().now(), taps);
    }
};

}  // namespace

TEST_F(TouchDelivery, TheHitViewKeepsItsTouchAndUnhandledTouchesGoUpTheChain) {
    // window > controller's view > panel > button; the controller's view passes to the
    // controller, the controller to the window, the window to the application.
    auto controller = make<RecordingController>(log, "controller");
    auto root = make<RecordingView>(log, "root", {0, 0, 1024, 768});
    // This link puts the controller between root and window in the chain; without it "controller"
    // would not appear in the log.
    controller->setView(root);
    window->addSubview(root);
    auto panel = make<RecordingView>(log, "panel", {100, 100, 300, 300});
    root->addSubview(panel);
    auto button = make<RecordingView>(log, "button", {10, 10, 50, 50});
    panel->addSubview(button);

    // The button covers (110, 110) to (160, 160) in the window, 100 from the panel plus 10 of its
    // own, so this point hits it.
    touch(1, TouchPhase::Began, {120, 120});
    // The finger leaves the button: the moves still go to it.
    touch(1, TouchPhase::Moved, {600, 600});
    // (600, 600) is outside the panel too, which ends at 400, so a fresh hit test would have found
    // root instead of the button.
    touch(1, TouchPhase::Ended, {600, 600});
    // Five logging responders times three phases gives fifteen entries. The application ends the
    // chain but keeps no log here.
    EXPECT_EQ(log, (Log{"button.began", "panel.began", "root.began", "controller.began", "window.began",
                        "button.moved", "panel.moved", "root.moved", "controller.moved", "window.moved",
                        "button.ended", "panel.ended", "root.ended", "controller.ended", "window.ended"}));
}

TEST_F(TouchDelivery, AHandlerStopsThePassingUp) {
    auto panel = make<RecordingView>(log, "panel", {0, 0, 300, 300});
    auto button = make<RecordingView>(log, "button", {10, 10, 50, 50});
    window->addSubview(panel);
    panel->addSubview(button);
    // The window logs as well, so a missing "window.began" proves that the panel stopped the call.
    panel->swallow = true;
    touch(1, TouchPhase::Began, {20, 20});
    touch(1, TouchPhase::Cancelled, {20, 20});
    EXPECT_EQ(log, (Log{"button.began", "panel.began", "button.cancelled", "panel.cancelled"}));
}

TEST_F(TouchDelivery, DeliverySurvivesAHandlerThatTearsDownTheParent) {
    // Runs its hook before logging and forwarding, so the view is already cut off from its parent
    // when the touch would be passed up.
    struct Destroyer : RecordingView {
        std::function<void()> onBegan;
        void touchesBegan(const ui::TouchSet& t, const ui::Event& e) override {
            if (onBegan) onBegan();
            RecordingView::touchesBegan(t, e);
        }
    };
    // Weak references let the test see when each view dies without keeping it alive.
    std::weak_ptr<View> weakParent, weakChild;
    {
        // These strong references end with the block. After it the window owns the parent and the
        // parent owns the child.
        auto parent = make<RecordingView>(log, "parent", {0, 0, 300, 300});
        auto child = make<Destroyer>(log, "child", {10, 10, 50, 50});
        window->addSubview(parent);
        parent->addSubview(child);
        weakParent = parent;
        weakChild = child;
        // Captures a raw pointer, since a shared one would keep the parent alive and the expiry
        // check below would fail. It is used only in the single began call, while the parent still
        // exists.
        child->onBegan = [p = parent.get()] { p->removeFromSuperview(); };
    }
    touch(1, TouchPhase::Began, {20, 20});
    // The parent went with the window's reference; the child, the touch's view, lives on.
    EXPECT_TRUE(weakParent.expired());
    // ASSERT rather than EXPECT, because the next check dereferences the locked pointer.
    ASSERT_FALSE(weakChild.expired());
    EXPECT_EQ(weakChild.lock()->superview(), nullptr);
    touch(1, TouchPhase::Moved, {25, 20});
    touch(1, TouchPhase::Ended, {25, 20});
    // Neither "parent" nor "window" shows up: the child has no superview by the time it forwards,
    // so its touches end with it.
    EXPECT_EQ(log, (Log{"child.began", "child.moved", "child.ended"}));
    // The touch is over: nothing holds the child now.
    EXPECT_TRUE(weakChild.expired());
}

TEST_F(TouchDelivery, ViewsBeingDeliveredToStayAliveThroughTheirHandlers) {
    // The parent's handler drops the whole tree while the child's call is still on the stack.
    struct Dropper : RecordingView {
        // Forwards first, so the holder hears of the end while the tree is whole. After
        // removeFromSuperview the holder's reference is gone, yet name and log are still read;
        // that works only if the delivery keeps this view alive until the handler returns.
        void touchesEnded(const ui::TouchSet& t, const ui::Event& e) override {
            RecordingView::touchesEnded(t, e);
            // Has to be read before the removal, which clears it.
            View* hadParent = superview();
            removeFromSuperview();
            log->push_back(name + (hadParent ? " had a parent" : ""));
        }
    };
    {
        auto holder = make<RecordingView>(log, "holder", {0, 0, 400, 400});
        auto parent = make<Dropper>(log, "parent", {0, 0, 300, 300});
        auto child = make<RecordingView>(log, "child", {10, 10, 50, 50});
        window->addSubview(holder);
        holder->addSubview(parent);
        parent->addSubview(child);
        // Stops the touches at the holder, so the window adds no entries.
        holder->swallow = true;
    }
    touch(1, TouchPhase::Began, {20, 20});
    touch(1, TouchPhase::Ended, {20, 20});
    // "holder.ended" comes before "parent had a parent" because the forwarding call finishes
    // before the removal.
    EXPECT_EQ(log, (Log{"child.began", "parent.began", "holder.began", "child.ended", "parent.ended",
                        "holder.ended", "parent had a parent"}));
    // Only the parent left the tree; the holder is still in the window and is now empty.
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_TRUE(window->subviews()[0]->subviews().empty());
}

TEST_F(TouchDelivery, EventTouchesAreOrderedByTheirStart) {
    auto left = make<RecordingView>(log, "left", {0, 0, 500, 768});
    auto right = make<RecordingView>(log, "right", {500, 0, 524, 768});
    window->addSubview(left);
    window->addSubview(right);
    std::vector<int> ids;
    // Finger 7 starts first although its id is higher, so sorting by id would give a different
    // result from sorting by start.
    touch(7, TouchPhase::Began, {600, 10});
    // Moves the clock on, so that the two touches start at different times.
    ui::RunLoop::main().runFor(0.1);
    touch(3, TouchPhase::Began, {10, 10});
    ui::RunLoop::main().runFor(0.1);
    // Both moves go in as one event, listed 3 before 7, to show that the order of input doesn't
    // decide the order of allTouches.
    window->sendTouches({{3, TouchPhase::Moved, {20, 10}}, {7, TouchPhase::Moved, {610, 10}}},
                        ui::RunLoop::main().now());
    for (auto& t : window->currentEvent().allTouches()) ids.push_back(t->touchId);
    EXPECT_EQ(ids, (std::vector<int>{7, 3}));
    // Each view is given its own touch; the event holds both.
    EXPECT_EQ(left->lastTouchCount, 1u);
    // The event counts both fingers even though the left view was handed only its own.
    EXPECT_EQ(left->lastEventCount, 2u);
    EXPECT_EQ(window->currentEvent().touchesForView(left.get()).size(), 1u);
    const auto& first = window->currentEvent().allTouches()[0];
    EXPECT_EQ(first->phase, TouchPhase::Moved);
    // The right view starts at x = 500, so window x 610 becomes 110 in it. A null view, on the
    // next check, means window coordinates.
    EXPECT_EQ(first->locationInView(right.get()), (Point{110, 10}));
    EXPECT_EQ(first->previousLocationInView(nullptr), (Point{600, 10}));
    EXPECT_NEAR(first->beganAt, 0, 1e-9);
    // Once its end is delivered, finger 3 leaves the event. Finger 7 did not change in this round,
    // so its phase goes from Moved to Stationary.
    touch(3, TouchPhase::Ended, {20, 10});
    ASSERT_EQ(window->currentEvent().allTouches().size(), 1u);
    EXPECT_EQ(window->currentEvent().allTouches()[0]->phase, TouchPhase::Stationary);
}

TEST_F(TouchDelivery, MultipleTouchAndExclusiveTouchRules) {
    auto a = make<RecordingView>(log, "a", {0, 0, 500, 768});
    auto b = make<RecordingView>(log, "b", {500, 0, 524, 768});
    // Keeps the window out of the log, so that it holds only what a and b were given.
    a->swallow = b->swallow = true;
    window->addSubview(a);
    window->addSubview(b);

    // A second finger on a view without multiple touch is not given to it.
    touch(1, TouchPhase::Began, {10, 10});
    touch(2, TouchPhase::Began, {20, 10});
    EXPECT_EQ(log, (Log{"a.began"}));
    // The refused finger still counts as a touch of the event; it is just not delivered to the
    // view.
    EXPECT_EQ(window->currentEvent().allTouches().size(), 2u);
    touch(2, TouchPhase::Ended, {20, 10});
    touch(1, TouchPhase::Ended, {10, 10});
    log.clear();
    // Now each finger gets its own began and ended call, hence two of each.
    a->multipleTouchEnabled = true;
    touch(1, TouchPhase::Began, {10, 10});
    touch(2, TouchPhase::Began, {20, 10});
    touch(1, TouchPhase::Ended, {10, 10});
    touch(2, TouchPhase::Ended, {20, 10});
    EXPECT_EQ(log, (Log{"a.began", "a.began", "a.ended", "a.ended"}));

    // An exclusive view blocks other views while it has a touch, and takes none while they do.
    log.clear();
    // First round: finger 1 holds b (x 600), so finger 2 on a is refused. Second round: finger 3
    // holds a, so finger 4 on b is refused. Each round therefore logs one began and one ended.
    b->exclusiveTouch = true;
    touch(1, TouchPhase::Began, {600, 10});
    touch(2, TouchPhase::Began, {10, 10});
    touch(1, TouchPhase::Ended, {600, 10});
    touch(2, TouchPhase::Ended, {10, 10});
    touch(3, TouchPhase::Began, {10, 10});
    touch(4, TouchPhase::Began, {600, 10});
    touch(3, TouchPhase::Ended, {10, 10});
    touch(4, TouchPhase::Ended, {600, 10});
    EXPECT_EQ(log, (Log{"b.began", "b.ended", "a.began", "a.ended"}));
}

namespace {

// Recognizes on the first move; cancels the views' touches then.
struct MoveRecognizer : ui::GestureRecognizerBase {
    // Not checked for null, so it has to be set before the first touch.
    Log* log = nullptr;
    std::string name;
    int resets = 0;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { log->push_back(name + ".began"); }
    // The first move takes the state from Possible to Began, and later moves report Changed.
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override {
        log->push_back(name + ".moved");
        if (state() == ui::GestureRecognizerState::Possible) {
            setState(ui::GestureRecognizerState::Began);
        } else {
            setState(ui::GestureRecognizerState::Changed);
        }
    }
    // A touch that ended without moving leaves the state at Possible, so nothing is recognized.
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override {
        log->push_back(name + ".ended");
        if (state() != ui::GestureRecognizerState::Possible) setState(ui::GestureRecognizerState::Ended);
    }

  protected:
    // Counts the resets, so a test can tell that a finished gesture was cleared exactly once.
    void reset() override { ++resets; }
};

}  // namespace

TEST_F(TouchDelivery, RecognizersOnAncestorsSeeEachPhaseFirst) {
    auto outer = make<RecordingView>(log, "outer", {0, 0, 500, 500});
    auto inner = make<RecordingView>(log, "inner", {10, 10, 100, 100});
    // Keeps outer and the window from logging, which leaves just the recognizer and the hit view.
    inner->swallow = true;
    window->addSubview(outer);
    outer->addSubview(inner);
    auto r = std::make_shared<MoveRecognizer>();
    r->log = &log;
    r->name = "pan";
    outer->addGestureRecognizer(r);

    touch(1, TouchPhase::Began, {20, 20});
    touch(1, TouchPhase::Moved, {30, 20});
    touch(1, TouchPhase::Moved, {40, 20});
    touch(1, TouchPhase::Ended, {40, 20});
    // The first move is seen by the recognizer, which begins, so inner gets a cancel in place of
    // that move. The second move and the end then reach the recognizer alone.
    EXPECT_EQ(log,
              (Log{"pan.began", "inner.began", "pan.moved", "inner.cancelled", "pan.moved", "pan.ended"}));
    // The recognizer had reached Ended; being back at Possible after one reset makes it ready for
    // the next touch.
    EXPECT_EQ(r->state(), ui::GestureRecognizerState::Possible);
    EXPECT_EQ(r->resets, 1);

    // Without cancelling, the views go on getting the touches.
    log.clear();
    r->cancelsTouchesInView = false;
    touch(2, TouchPhase::Began, {20, 20});
    touch(2, TouchPhase::Moved, {30, 20});
    touch(2, TouchPhase::Ended, {30, 20});
    EXPECT_EQ(log, (Log{"pan.began", "inner.began", "pan.moved", "inner.moved", "pan.ended", "inner.ended"}));

    // A touch beside the recognizer's view never reaches it.
    log.clear();
    // Outer ends at x = 500, so this touch hits the bare window.
    touch(3, TouchPhase::Began, {800, 20});
    touch(3, TouchPhase::Ended, {800, 20});
    EXPECT_EQ(log, (Log{"window.began", "window.ended"}));
}

TEST_F(TouchDelivery, TouchesOnTheBareWindowAndOutsideIt) {
    touch(1, TouchPhase::Began, {5, 5});
    touch(1, TouchPhase::Ended, {5, 5});
    touch(2, TouchPhase::Began, {-5, 5});
    touch(2, TouchPhase::Ended, {-5, 5});
    // Only touch 1 is logged. Touch 2 lies left of the window, at x = -5, and hits nothing.
    EXPECT_EQ(log, (Log{"window.began", "window.ended"}));
    EXPECT_TRUE(window->currentEvent().allTouches().empty());
    // A touch that never began, or that begins twice, changes nothing.
    touch(9, TouchPhase::Moved, {5, 5});
    touch(4, TouchPhase::Began, {5, 5});
    touch(4, TouchPhase::Began, {6, 5});
    // Just touch 4 is there, once: the move of the unknown touch 9 created none, and the second
    // Began added none.
    EXPECT_EQ(window->currentEvent().allTouches().size(), 1u);
}
