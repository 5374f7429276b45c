#pragma once
// The main thread's run loop: deferred calls and animation completions in due-time order, first
// scheduled first for equal times. The clock is injected: tests use a virtual clock that only
// moves when they run the loop for some time; the window host uses real time. Only the main
// thread runs the loop; other threads hand it work with postFromAnyThread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double now() const = 0;
};

class RealClock : public Clock {
  public:
    double now() const override;
};

class VirtualClock : public Clock {
  public:
    double now() const override { return time_; }
    void set(double t) { time_ = t; }
    void advance(double seconds) { time_ += seconds; }

  private:
    double time_ = 0;
};

class RunLoop {
  public:
    using TaskId = std::uint64_t;

    static RunLoop& main();

    // Replaces the clock and drops every pending call. A virtual clock starts at time 0.
    void useVirtualClock();
    void useRealClock();
    bool isVirtual() const { return virtualClock_ != nullptr; }
    VirtualClock* virtualClock() const { return virtualClock_; }
    double now() const;

    // Runs `task` on this loop `seconds` from now (0 or less: at the next turn). The task keeps
    // alive what it captures until it has run or is cancelled. `owner`, when given, lets
    // cancelAll drop every call made on its behalf.
    TaskId performAfterDelay(double seconds, std::function<void()> task, const void* owner = nullptr);
    // The one call that is safe from any thread: `task` runs on this loop at a turn after the
    // loop next looks at its inbox (runDue, runFor, runUntilIdle), in the order posted. A real
    // clock's runFor wakes for it.
    void postFromAnyThread(std::function<void()> task);
    bool cancel(TaskId id);
    void cancelAll(const void* owner);
    void clear();

    size_t pendingCount() const { return tasks_.size(); }
    std::optional<double> nextDueTime() const;

    // Runs the calls that are due now, including calls they schedule for now. Returns how many ran.
    size_t runDue();
    // Runs for the given time: on a virtual clock the time passes at once and every call due
    // within it runs at its own due time; on a real clock this sleeps between calls.
    void runFor(double seconds);
    // Runs until nothing is pending (advancing a virtual clock to each due time); stops after
    // `limitSeconds` of loop time so that a call that keeps rescheduling itself cannot hang a test.
    void runUntilIdle(double limitSeconds = 600);

  private:
    struct Key {
        double due;
        std::uint64_t seq;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    struct Task {
        TaskId id;
        const void* owner;
        std::function<void()> fn;
    };

    bool runNextDueBy(double limit);
    // Moves what other threads posted into the due-time queue, due now.
    void takePosted();
    // Sleeps on a real clock until `seconds` have passed or something is posted.
    void sleepUnlessPosted(double seconds);

    std::shared_ptr<Clock> clock_ = std::make_shared<RealClock>();
    VirtualClock* virtualClock_ = nullptr;
    std::map<Key, Task> tasks_;
    std::uint64_t nextSeq_ = 1;
    std::mutex postedMutex_;
    std::condition_variable postedSignal_;
    std::vector<std::function<void()>> posted_;
};

// Shorthand for RunLoop::main().performAfterDelay.
inline RunLoop::TaskId performAfterDelay(double seconds, std::function<void()> task,
                                         const void* owner = nullptr) {
    return RunLoop::main().performAfterDelay(seconds, std::move(task), owner);
}

}  // namespace ui
