#pragma once
// The one-finger drag of a scroll view, and the short hold-back of the content's touches that
// lets a quick drag scroll without the content seeing the touch (see ScrollView.h). A scroll
// view makes and attaches its own. Like every recognizer it excludes the others that share its
// touch unless their delegates allow both: a drag cannot begin while, say, a long press of an
// ancestor is under way, and once it has begun such a long press fails.

#include <deque>
#include <utility>

#include "platform/base/RunLoop.h"
#include "platform/gestures/GestureRecognizer.h"

namespace ui {

class ScrollView;

class ScrollViewPanRecognizer : public GestureRecognizer {
  public:
    // How far the finger goes before a drag begins.
    static constexpr float kHysteresis = 10;
    // How long the content waits for its touch.
    static constexpr double kContentTouchDelay = 0.15;

    ScrollViewPanRecognizer() { cancelsTouchesInView = true; }
    ~ScrollViewPanRecognizer() override;

    bool isDragging() const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  protected:
    void reset() override;

  private:
    // Another recognizer that begins may make this one fail: the held touch goes to the content.
    void stateDidChange(GestureRecognizerState previous) override;

    ScrollView* scrollView() const;
    TouchPtr tracked(const TouchSet& touches) const;
    // The finger's place in the scroll view's coordinates as they were when it came down, so
    // that scrolling does not move the reference.
    Point place(const Touch& touch) const;
    void holdBack(const TouchPtr& touch);
    // Hands the held touch to the content: its touchesBegan now.
    void release();
    void fail();
    bool otherScrollViewDragging(const Touch& touch) const;
    void sample(double time, Point p);
    Point velocity(double now) const;

    std::weak_ptr<Touch> touch_;
    AffineTransform fromWindow_;
    Point start_;
    bool held_ = false;
    RunLoop::TaskId releaseTask_ = 0;
    std::deque<std::pair<double, Point>> samples_;
};

}  // namespace ui
