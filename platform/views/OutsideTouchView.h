#pragma once
// A clear view over a whole window behind a popover or a sheet: it takes the touches that land
// outside the popover (except on the pass-through views, which get theirs as usual) and reports
// each one that begins.

#include <functional>

#include "platform/views/View.h"

namespace ui {

class OutsideTouchView : public View {
  public:
    OutsideTouchView();

    std::function<void()> onTouch;
    // True for a window point that belongs to a pass-through view.
    std::function<bool(Point windowPoint)> passesThrough;

    View* hitTest(Point point) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
};

}  // namespace ui
