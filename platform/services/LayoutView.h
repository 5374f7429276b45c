#pragma once
// A plain view that lays out its subviews with a function of its own bounds, so the service
// screens can place their parts whatever size their presentation gives them.

#include <functional>

#include "platform/views/View.h"

namespace ui {

class LayoutView : public View {
  public:
    using View::View;

    std::function<void(Rect bounds)> layout;

    void layoutSubviews() override {
        if (layout) layout(bounds());
    }
};

}  // namespace ui
