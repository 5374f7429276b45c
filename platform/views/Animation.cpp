/*
 * Keeps the open animations on one stack shared by the whole program: begin pushes, current reads
 * the top, and commit pops it and schedules its callbacks on the main run loop. Settings can be
 * changed through the pointer from current between the two calls, but that pointer must not be
 * kept past the commit.
 */
#include "platform/views/Animation.h"

#include <vector>

#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"

namespace ui {

namespace {

std::vector<std::unique_ptr<Animation>>& openAnimations() {
    static std::vector<std::unique_ptr<Animation>> open;
    return open;
}

}  // namespace

Animation* Animation::current() {
    auto& open = openAnimations();
    return open.empty() ? nullptr : open.back().get();
}

size_t Animation::openCount() { return openAnimations().size(); }

void Animation::begin(const std::string& animationID, void* context) {
    auto next = std::make_unique<Animation>();
    if (Animation* outer = current()) {
        next->duration = outer->duration;
        next->delay = outer->delay;
        next->curve = outer->curve;
        next->beginsFromCurrentState = outer->beginsFromCurrentState;
        next->allowsUserInteraction = outer->allowsUserInteraction;
    }
    next->animationID = animationID;
    next->context = context;
    next->beganAt = RunLoop::main().now();
    openAnimations().push_back(std::move(next));
}

void Animation::commit() {
    auto& open = openAnimations();
    if (open.empty()) {
        log("commitAnimations without beginAnimations");
        return;
    }
    // Shared ownership lets the scheduled lambda be copied and keeps the animation alive until its
    // callbacks have run. With a delay of 0.5 and a duration of 0.2 they run after 0.7 seconds.
    std::shared_ptr<Animation> done(std::move(open.back()));
    open.pop_back();
    if (!done->didStop && !done->completion) return;
    double after = done->delay + done->duration;
    RunLoop::main().performAfterDelay(after, [done] {
        if (done->didStop) done->didStop(done->animationID, true, done->context);
        if (done->completion) done->completion(true);
    });
}

void Animation::reset() { openAnimations().clear(); }

}  // namespace ui
