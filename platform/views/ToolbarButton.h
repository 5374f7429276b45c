#pragma once
// The button a toolbar shows for one of its bar button items: the item's title or picture, in a
// bordered face for the bordered and done styles. A tap runs the item's action.

#include <memory>

#include "platform/views/Control.h"

namespace ui {

class BarButtonItem;

class ToolbarButton : public Control {
  public:
    explicit ToolbarButton(const std::shared_ptr<BarButtonItem>& item);

    std::shared_ptr<BarButtonItem> item() const { return item_.lock(); }
    // Takes the item's title, picture and enabled state again.
    void update();
    // The width its content asks for.
    float preferredWidth() const;

    void drawRect(GraphicsContext& ctx, Rect rect) override;

  private:
    std::string shownTitle() const;

    std::weak_ptr<BarButtonItem> item_;
};

}  // namespace ui
