#pragma once
// The frame a popover shows its content in: a dark rounded border with an arrow on one side
// pointing at what the popover was presented from (or none).

#include <memory>

#include "platform/views/View.h"

namespace ui {

// The platform's bit values.
enum PopoverArrowDirection : unsigned {
    PopoverArrowDirectionUp = 1,
    PopoverArrowDirectionDown = 2,
    PopoverArrowDirectionLeft = 4,
    PopoverArrowDirectionRight = 8,
    PopoverArrowDirectionAny = 15,
    PopoverArrowDirectionUnknown = ~0u,
};

class PopoverFrameView : public View {
  public:
    static constexpr float kBorder = 8;
    static constexpr float kArrowLength = 14;
    static constexpr float kArrowHalfWidth = 16;
    static constexpr float kCorner = 10;

    PopoverFrameView();

    // The frame's size around content of the given size, with an arrow in `direction` (0: none).
    static Size sizeFor(Size content, unsigned direction);

    // direction: one of the arrow bits, or 0 for none; offset: where along its side the arrow's
    // tip stands, from the frame's left (arrow up or down) or top (left or right).
    void setArrow(unsigned direction, float offset);
    unsigned arrowDirection() const { return direction_; }
    float arrowOffset() const { return offset_; }
    // Where the content goes, in this view's coordinates.
    Rect contentRect() const;

    void setContentView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& contentView() const { return content_; }

    void layoutSubviews() override;
    void drawRect(GraphicsContext& ctx, Rect rect) override;

  private:
    unsigned direction_ = 0;
    float offset_ = 0;
    std::shared_ptr<View> content_;
};

}  // namespace ui
