#pragma once
// The canvas's pinch: the platform's pinch that also keeps where the fingers are, so that the
// page zooms about them.

#include "platform/gestures/PinchGestureRecognizer.h"

namespace wm {

class PagePinchGestureRecognizer : public ui::PinchGestureRecognizer {
  public:
    using ui::PinchGestureRecognizer::PinchGestureRecognizer;

    // The midpoint of the event's first two touches in the delegate's view (the window's when
    // the delegate has none); kept while fewer than two touches are down.
    ui::Point centerOfPinch;

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;

  private:
    void recordCenter(const ui::Event& event);
};

}  // namespace wm
