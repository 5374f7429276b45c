#pragma once
// One open view animation: what beginAnimations/commitAnimations and animate() collect. The model
// values change at once; the animation only decides when its did-stop and completion calls run
// (on the main run loop, delay + duration after it was committed, with finished = true; a
// duration of 0 calls back at the next turn). Nested animations take their settings from the
// enclosing one until they set their own.

#include <functional>
#include <memory>
#include <string>

namespace ui {

// The platform's numbering.
enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// Options of the block form, with the platform's bit values.
enum AnimationOptions : unsigned {
    AnimationOptionNone = 0,
    AnimationOptionLayoutSubviews = 1u << 0,
    AnimationOptionAllowUserInteraction = 1u << 1,
    AnimationOptionBeginFromCurrentState = 1u << 2,
    AnimationOptionCurveEaseInOut = 0u << 16,
    AnimationOptionCurveEaseIn = 1u << 16,
    AnimationOptionCurveEaseOut = 2u << 16,
    AnimationOptionCurveLinear = 3u << 16,
};

// The did-stop call of the begin/commit form: (animation id, finished, context).
using AnimationDidStop = std::function<void(const std::string& animationID, bool finished, void* context)>;

class Animation {
  public:
    std::string animationID;
    void* context = nullptr;
    double duration = 0.2;
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    bool beginsFromCurrentState = false;
    bool allowsUserInteraction = true;
    AnimationDidStop didStop;
    std::function<void(bool finished)> completion;
    double beganAt = 0;  // run loop time when it was opened

    // The innermost open animation, or nullptr outside any.
    static Animation* current();
    static size_t openCount();
    static void begin(const std::string& animationID, void* context);
    // Closes the innermost animation and schedules its calls. Without an open one, nothing.
    static void commit();
    // Drops every open animation without calling back (between tests).
    static void reset();

    static AnimationCurve curveFromOptions(unsigned options) {
        return static_cast<AnimationCurve>((options >> 16) & 3u);
    }
};

}  // namespace ui
