/*
 * Keeps deferred calls in a map sorted by due time and runs them one at a time on the thread that
 * drives the loop. Work from other threads waits in a separate list under a mutex until takePosted
 * moves it into the map, so the map itself needs no lock. Both runFor and runUntilIdle end up in
 * runNextDueBy; they differ in how time passes, jumping from call to call on a virtual clock and
 * sleeping on a real one.
 */
#include "platform/base/RunLoop.h"

#include <chrono>

namespace ui {

double RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::useVirtualClock() {
    // Due times are readings of the old clock and would mean nothing on the new one, so pending
    // calls go first.
    clear();
    auto clock = std::make_shared<VirtualClock>();
    // A borrowed pointer to the object clock_ owns, so the two must change together.
    virtualClock_ = clock.get();
    clock_ = clock;
}

void RunLoop::useRealClock() {
    clear();
    virtualClock_ = nullptr;
    clock_ = std::make_shared<RealClock>();
}

double RunLoop::now() const { return clock_->now(); }

RunLoop::TaskId RunLoop::performAfterDelay(double seconds, std::function<void()> task, const void* owner) {
    if (!task) return 0;
    double due = now() + (seconds > 0 ? seconds : 0);
    // The id is also the tie-breaker in the key, which gives calls with equal due times their
    // scheduling order. Ids start at 1, so 0 can mean that nothing was scheduled.
    TaskId id = nextSeq_++;
    tasks_.emplace(Key{due, id}, Task{id, owner, std::move(task)});
    return id;
}

void RunLoop::postFromAnyThread(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.push_back(std::move(task));
    }
    postedSignal_.notify_all();
}

void RunLoop::takePosted() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Swapping keeps the lock short; the tasks are then scheduled in posting order without
        // holding it.
        taken.swap(posted_);
    }
    for (auto& task : taken) performAfterDelay(0, std::move(task));
}

void RunLoop::sleepUnlessPosted(double seconds) {
    if (seconds <= 0) return;
    std::unique_lock<std::mutex> lock(postedMutex_);
    // The condition catches a task posted before the wait began and ignores spurious wake-ups.
    postedSignal_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !posted_.empty(); });
}

bool RunLoop::cancel(TaskId id) {
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if (it->second.id == id) {
            tasks_.erase(it);
            return true;
        }
    }
    return false;
}

void RunLoop::cancelAll(const void* owner) {
    // Calls made without an owner store null, so going on would cancel all of those.
    if (!owner) return;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        it = it->second.owner == owner ? tasks_.erase(it) : std::next(it);
    }
}

void RunLoop::clear() {
    // Destroy the captures outside the map: a capture's destructor may schedule or cancel calls.
    auto old = std::move(tasks_);
    tasks_.clear();
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Only swapped under the lock: destroying a capture here could post again and deadlock on
        // the same mutex.
        posted.swap(posted_);
    }
    old.clear();
}

std::optional<double> RunLoop::nextDueTime() const {
    if (tasks_.empty()) return std::nullopt;
    return tasks_.begin()->first.due;
}

bool RunLoop::runNextDueBy(double limit) {
    if (tasks_.empty()) return false;
    auto it = tasks_.begin();
    if (it->first.due > limit) return false;
    // The clock moves before the call, so the task reads its own due time from now(). With calls
    // due at 1 and 3, runFor(2) from 0 runs the first at 1 and leaves the clock at 2. An overdue
    // call never moves it back.
    if (virtualClock_ && it->first.due > virtualClock_->now()) virtualClock_->set(it->first.due);
    std::function<void()> fn = std::move(it->second.fn);
    // The entry is removed before the call because the task may itself schedule, cancel or clear.
    tasks_.erase(it);
    fn();
    return true;
}

size_t RunLoop::runDue() {
    takePosted();
    size_t n = 0;
    while (runNextDueBy(now())) ++n;
    return n;
}

void RunLoop::runFor(double seconds) {
    double target = now() + (seconds > 0 ? seconds : 0);
    if (virtualClock_) {
        takePosted();
        while (runNextDueBy(target)) {
        }
        if (virtualClock_->now() < target) virtualClock_->set(target);
        return;
    }
    for (;;) {
        runDue();
        double t = now();
        if (t >= target) return;
        double wake = target;
        if (auto next = nextDueTime(); next && *next < wake) wake = *next;
        sleepUnlessPosted(wake - t);
    }
}

void RunLoop::runUntilIdle(double limitSeconds) {
    double limit = now() + limitSeconds;
    // Posted work must be in the map before the loop below tests whether it is empty.
    takePosted();
    if (virtualClock_) {
        while (runNextDueBy(limit)) {
        }
        return;
    }
    while (!tasks_.empty() && now() < limit) {
        runDue();
        auto next = nextDueTime();
        if (!next) return;
        double wait = *next - now();
        sleepUnlessPosted(wait);
    }
}

}  // namespace ui
