/*
 * Checks when animated values take effect and when the completion callbacks run, on a virtual
 * clock that moves only as the tests run the loop. A setter inside an animation changes the view
 * at once; the callback alone waits, for the delay plus the duration. Animations opened with begin
 * can nest, and a commit closes the innermost one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/views/View.h"

using ui::Rect;
using ui::RunLoop;
using ui::View;

namespace {

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override { RunLoop::main().useVirtualClock(); }
    // Open animations and the main run loop are shared by the whole process, so whatever a test
    // leaves in either would reach the next one.
    void TearDown() override {
        ui::Animation::reset();
        RunLoop::main().clear();
    }
};

struct Stop {
    std::string id;
    bool finished;
    void* context;
    // The clock as read inside the callback, not when the test looks at the record.
    double at;
};

}  // namespace

TEST_F(AnimationTest, BeginCommitSetsValuesAtOnceAndCallsDidStopAfterItsTime) {
    auto v = std::make_shared<View>(Rect{0, 0, 100, 100});
    std::vector<Stop> stops;
    // Only the address matters: the callback has to hand back this same pointer.
    int context = 7;
    View::beginAnimations("slide", &context);
    View::setAnimationDuration(0.25);
    View::setAnimationDelay(0.1);
    View::setAnimationCurve(ui::AnimationCurve::EaseOut);
    View::setAnimationDidStop([&](const std::string& id, bool finished, void* ctx) {
        stops.push_back({id, finished, ctx, RunLoop::main().now()});
    });
    v->setFrame({1400, 1400, 100, 100});
    v->setAlpha(0);
    View::commitAnimations();

    EXPECT_EQ(v->frame(), (Rect{1400, 1400, 100, 100}));
    EXPECT_EQ(v->alpha(), 0);
    // The callback is due at 0.1 + 0.25 = 0.35 s. This run stops just short of it, and the next
    // one crosses it to 0.36.
    RunLoop::main().runFor(0.34);
    EXPECT_TRUE(stops.empty());
    RunLoop::main().runFor(0.02);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, "slide");
    EXPECT_TRUE(stops[0].finished);
    EXPECT_EQ(stops[0].context, &context);
    // Inside the callback the clock shows the due time, 0.35, not the 0.36 at which the run ends.
    EXPECT_NEAR(stops[0].at, 0.35, 1e-9);
}

TEST_F(AnimationTest, BlockFormCallsItsCompletionAfterDelayAndDuration) {
    struct Case {
        double duration, delay, expectedAt;
    } cases[] = {{0.25, 0, 0.25}, {1.5, 0, 1.5}, {0.25, 0.5, 0.75}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // Restarts the clock for each case, because expectedAt is compared with now() directly.
        // For the third case that is 0.25 + 0.5 = 0.75.
        RunLoop::main().useVirtualClock();
        auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
        std::vector<double> done;
        View::animate(
            c.duration, c.delay, ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseIn,
            [&] {
                v->setCenter({500, 500});
            },
            [&](bool finished) {
                EXPECT_TRUE(finished);
                done.push_back(RunLoop::main().now());
            });
        EXPECT_EQ(v->center(), (ui::Point{500, 500}));
        // Never within the same turn, even for a zero duration.
        EXPECT_TRUE(done.empty());
        RunLoop::main().runUntilIdle();
        ASSERT_EQ(done.size(), 1u);
        EXPECT_NEAR(done[0], c.expectedAt, 1e-9);
    }
}

TEST_F(AnimationTest, NestedAnimationsInheritAndEachCallsBack) {
    std::vector<std::string> order;
    View::beginAnimations("outer");
    View::setAnimationDuration(0.5);
    View::setAnimationDidStop([&](const std::string& id, bool, void*) { order.push_back(id); });
    View::beginAnimations("inner");
    // The inner animation starts with the duration of the one around it; the next line then
    // changes it for the inner one.
    EXPECT_EQ(ui::Animation::current()->duration, 0.5);
    View::setAnimationDuration(0.1);
    View::setAnimationDidStop([&](const std::string& id, bool, void*) { order.push_back(id); });
    View::commitAnimations();
    View::animate(
        0.2, [] {}, [&](bool) { order.push_back("block"); });
    View::commitAnimations();
    EXPECT_EQ(ui::Animation::openCount(), 0u);
    RunLoop::main().runUntilIdle();
    // The callbacks come in order of due time: 0.1 for the inner one, 0.2 for the block and 0.5
    // for the outer one.
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "block", "outer"}));
}

TEST_F(AnimationTest, CallbacksKeepWhatTheyCaptureAlive) {
    std::weak_ptr<View> weak;
    bool ran = false;
    {
        auto v = std::make_shared<View>();
        weak = v;
        // The first lambda runs during the call and can capture v by reference. The completion
        // runs after v has left its scope, so it has to hold its own copy of the pointer.
        View::animate(
            0.25, [&] { v->setAlpha(0.5f); }, [v, &ran](bool) { ran = v->alpha() == 0.5f; });
    }
    EXPECT_FALSE(weak.expired());
    RunLoop::main().runFor(0.25);
    EXPECT_TRUE(ran);
    // Once the callback has run, the loop lets go of it and of the last pointer to the view.
    EXPECT_TRUE(weak.expired());
}

TEST_F(AnimationTest, SettingsOutsideAnAnimationAndStrayCommitsDoNothing) {
    // With no animation open, the setter has nothing to change, and the commit must neither close
    // anything nor schedule a callback.
    View::setAnimationDuration(3);
    View::commitAnimations();
    EXPECT_EQ(ui::Animation::current(), nullptr);
    EXPECT_EQ(RunLoop::main().pendingCount(), 0u);
}
