/*
 * Exercises the run loop's scheduling, mostly on a virtual clock that the tests move forward
 * themselves. Calls are queued with a delay or posted from another thread, then a run executes
 * those that are due, and the test checks what ran, in which order and at what time. All tests
 * share the one main loop, so the fixture selects the virtual clock before each test and clears
 * leftover calls after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/base/RunLoop.h"

class RunLoopTest : public ::testing::Test {
  protected:
    void SetUp() override { loop.useVirtualClock(); }
    void TearDown() override { loop.clear(); }
    ui::RunLoop& loop = ui::RunLoop::main();
};

TEST_F(RunLoopTest, RunsInDueOrderFirstScheduledFirst) {
    std::vector<int> order;
    loop.performAfterDelay(0.5, [&] { order.push_back(3); });
    loop.performAfterDelay(0.1, [&] { order.push_back(1); });
    loop.performAfterDelay(0.1, [&] { order.push_back(2); });
    loop.performAfterDelay(0, [&] { order.push_back(0); });
    loop.runFor(0.2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // An exact 0.2 needs the virtual clock to start from zero in SetUp, since the loop itself
    // outlives each test.
    EXPECT_DOUBLE_EQ(loop.now(), 0.2);
    // This run ends at 0.5, exactly when the last call is due, so the end of the span is included.
    loop.runFor(0.3);
    EXPECT_EQ(order.back(), 3);
}

TEST_F(RunLoopTest, CallsSeeTheirOwnDueTimeAndMayScheduleMore) {
    std::vector<double> times;
    loop.performAfterDelay(0.25, [&] {
        times.push_back(loop.now());
        loop.performAfterDelay(0.25, [&] { times.push_back(loop.now()); });
    });
    loop.runFor(1);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(times[0], 0.25);
    EXPECT_DOUBLE_EQ(times[1], 0.5);
}

TEST_F(RunLoopTest, CancelAndCancelAllByOwner) {
    int ran = 0;
    // Only the address matters here: it tags two of the calls so that cancelAll() can drop both. A
    // total of 100 shows that just the untagged call ran.
    int owner = 0;
    auto id = loop.performAfterDelay(0.1, [&] { ++ran; });
    loop.performAfterDelay(
        0.1, [&] { ran += 10; }, &owner);
    loop.performAfterDelay(
        0.2, [&] { ran += 10; }, &owner);
    loop.performAfterDelay(0.3, [&] { ran += 100; });
    EXPECT_TRUE(loop.cancel(id));
    EXPECT_FALSE(loop.cancel(id));
    loop.cancelAll(&owner);
    loop.runUntilIdle();
    EXPECT_EQ(ran, 100);
}

TEST_F(RunLoopTest, KeepsCapturesAliveUntilRunOrCancelled) {
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    loop.performAfterDelay(1, [held] { EXPECT_EQ(*held, 7); });
    held.reset();
    EXPECT_FALSE(watch.expired());
    loop.runFor(1);
    EXPECT_TRUE(watch.expired());

    auto other = std::make_shared<int>(1);
    watch = other;
    auto id = loop.performAfterDelay(1, [other] {});
    other.reset();
    // Cancelling must destroy the closure at once, not when the call would have been due;
    // otherwise the captured object would still be alive on the next line.
    loop.cancel(id);
    EXPECT_TRUE(watch.expired());
}

TEST_F(RunLoopTest, RunUntilIdleStopsAtItsLimit) {
    int ticks = 0;
    std::function<void()> tick = [&] {
        ++ticks;
        // Each tick queues its successor, so the loop never goes idle by itself. An eleventh tick
        // is still pending at the limit and is dropped in TearDown.
        loop.performAfterDelay(1, tick);
    };
    loop.performAfterDelay(1, tick);
    loop.runUntilIdle(10);
    EXPECT_EQ(ticks, 10);
}

TEST_F(RunLoopTest, PostsFromOtherThreadsRunOnTheLoopInTheirOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            loop.postFromAnyThread([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining first means that all 100 posts are queued before the run. The vectors need no lock,
    // because only the loop's thread touches them.
    worker.join();
    EXPECT_TRUE(order.empty()) << "posts wait for the loop";
    // Queued after the posts yet expected to run before them: posts line up behind calls already
    // scheduled when the loop takes them in.
    loop.performAfterDelay(0, [&] { order.push_back(-1); });
    loop.runFor(0);
    ASSERT_EQ(order.size(), 101u);
    EXPECT_EQ(order.front(), -1);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i + 1], i);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(RunLoopTest, APostWakesARealClockThatIsWaiting) {
    loop.useRealClock();
    using Clock = std::chrono::steady_clock;
    // The loop would sleep until this call is due; the post cancels it, so the loop only goes
    // idle early if the post woke it.
    const auto farOff = loop.performAfterDelay(120, [] {});
    std::atomic<bool> asleep{false};
    // The flag is set from inside the run, so the worker cannot post before the loop has started.
    // It is atomic because two threads use it.
    loop.performAfterDelay(0, [&] { asleep = true; });
    std::thread worker([&] {
        while (!asleep) std::this_thread::yield();
        loop.postFromAnyThread([&] { loop.cancel(farOff); });
    });
    const auto start = Clock::now();
    loop.runUntilIdle(300);
    worker.join();
    EXPECT_EQ(loop.pendingCount(), 0u);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(60)) << "slept towards the far call";
    loop.useVirtualClock();
}

TEST_F(RunLoopTest, ClearingDropsPostsNotYetTaken) {
    int ran = 0;
    loop.postFromAnyThread([&] { ++ran; });
    loop.clear();
    loop.runUntilIdle();
    EXPECT_EQ(ran, 0);
}
