#pragma once
// The spinning wheel that shows work in progress. While it is not animating and hidesWhenStopped
// is set it is hidden, as a new one is. An animating wheel draws its spokes by the run loop's
// clock, and each time it is drawn it asks for one more frame a moment later: a host that
// redraws when asked keeps it turning, while a test that draws nothing schedules nothing.

#include "platform/base/RunLoop.h"
#include "platform/views/View.h"

namespace ui {

// The platform's numbering.
enum class ActivityIndicatorStyle { WhiteLarge = 0, White = 1, Gray = 2 };

class ActivityIndicator : public View {
  public:
    // Sized by its style: 37 x 37 large, 20 x 20 otherwise.
    explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
    explicit ActivityIndicator(Rect frame);
    ~ActivityIndicator() override;

    ActivityIndicatorStyle style() const { return style_; }
    void setStyle(ActivityIndicatorStyle style);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void drawRect(GraphicsContext& ctx, Rect rect) override;

  private:
    ActivityIndicatorStyle style_ = ActivityIndicatorStyle::White;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    RunLoop::TaskId nextFrame_ = 0;
};

using ActivityIndicatorPtr = std::shared_ptr<ActivityIndicator>;

}  // namespace ui
