#pragma once
// What the edit menu shows: a dark rounded bar of item buttons with an arrow towards its target.

#include <functional>
#include <memory>
#include <vector>

#include "platform/views/DialogButton.h"
#include "platform/views/MenuItem.h"

namespace ui {

// Which side of the bar the arrow sits on, pointing at the target.
enum class EditMenuArrowSide { Top, Bottom, Left, Right };

class EditMenuView : public View {
  public:
    static constexpr float kBarHeight = 38;
    static constexpr float kArrowSize = 10;
    static constexpr float kItemPadding = 12;

    // onTap gets the index of the item in `items`.
    EditMenuView(const std::vector<MenuItem>& items, std::function<void(size_t)> onTap);

    // The bar's size with the arrow on the given side.
    Size sizeWithArrowOn(EditMenuArrowSide side) const;
    // Lays the bar out in its frame with the arrow on `side`, its tip at `tip` along that side
    // (in the view's coordinates).
    void placeArrow(EditMenuArrowSide side, float tip);

    const std::vector<std::shared_ptr<DialogButton>>& itemButtons() const { return buttons_; }
    Rect barRect() const;

    void layoutSubviews() override;
    void drawRect(GraphicsContext& ctx, Rect rect) override;

  private:
    float barWidth() const;

    std::vector<std::shared_ptr<DialogButton>> buttons_;
    std::vector<float> widths_;
    EditMenuArrowSide side_ = EditMenuArrowSide::Bottom;
    float tip_ = 0;
};

}  // namespace ui
