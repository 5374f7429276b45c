#pragma once
// A view whose content (its subviews, and what it draws) is larger than itself and is moved by
// one finger. The content offset is the bounds' origin: the point of the content shown at the
// top left. It clips to its bounds.
//
// Dragging: a finger that moves more than 10 points along a direction the content can scroll in
// drags the content with it (past the ends at half speed when bounces is set, springing back on
// release; clamped otherwise). A release within 50 ms of a move faster than 250 points a second
// flings on; as with every animation here the offset takes its final value at once and the
// did-end-decelerating call follows after the fling's duration.
//
// Touches on the content: as on the tablet, the content sees a touch only 0.15 s after it began
// (or when it lifts, if sooner) so that a quick drag scrolls without the content noticing; a
// tap is delivered whole when the finger lifts. A touch the content has already seen is taken
// from it (touchesCancelled) when a drag begins, unless touchesShouldCancelInContentView says
// no, which it does for controls: a held button keeps its finger.

#include <memory>

#include "platform/base/RunLoop.h"
#include "platform/views/ScrollViewDelegate.h"
#include "platform/views/View.h"

namespace ui {

class ScrollViewPanRecognizer;

class ScrollView : public View {
  public:
    ScrollView();
    explicit ScrollView(Rect frame);
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Not clamped, as on the tablet; animated or not, the offset changes at once.
    void setContentOffset(Point offset, bool animated = false);
    // Scrolls as little as it takes to show rect (content coordinates), within the content.
    void scrollRectToVisible(Rect rect, bool animated);
    // The largest offset that keeps the content filling the view, (0, 0) for small content.
    Point maximumContentOffset() const;

    bool scrollEnabled = true;
    bool bounces = true;
    bool showsHorizontalScrollIndicator = true;
    bool showsVerticalScrollIndicator = true;
    std::weak_ptr<ScrollViewDelegate> delegate;

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    // Whether a drag may take a touch away from `view`, a view of the content that already has
    // it: no for controls and views inside them.
    virtual bool touchesShouldCancelInContentView(View* view);
    // Shown while the content moves; exposed for tests and hosts.
    bool indicatorsVisible() const { return indicatorsShown_; }

  protected:
    // Called after every change of the offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}

  private:
    friend class ScrollViewPanRecognizer;
    void dragBegan();
    void dragMoved(Point translation);
    void dragEnded(Point velocity);
    Point clampedOffset(Point offset) const;
    void showIndicators();
    void hideIndicatorsLater();
    void updateIndicators();

    Size contentSize_;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool indicatorsShown_ = false;
    Point dragStartOffset_;
    std::shared_ptr<ScrollViewPanRecognizer> pan_;
    LayerPtr verticalIndicator_;
    LayerPtr horizontalIndicator_;
    RunLoop::TaskId settleTask_ = 0;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace ui
