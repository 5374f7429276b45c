#pragma once
// A bar of items laid out from left to right: buttons as wide as their content, fixed spaces
// of their width, custom views of their own width, and the flexible spaces sharing what is
// left. The bar takes the touches that miss its items. With animated set, the model changes
// at once as every animation's does.

#include <map>
#include <memory>
#include <vector>

#include "platform/views/BarButtonItem.h"
#include "platform/views/View.h"

namespace ui {

class Toolbar : public View {
  public:
    Toolbar();
    explicit Toolbar(Rect frame);

    const std::vector<BarButtonItemPtr>& items() const { return items_; }
    void setItems(std::vector<BarButtonItemPtr> items, bool animated = false);

    void layoutSubviews() override;
    void drawRect(GraphicsContext& ctx, Rect rect) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  private:
    // The view that shows an item here, made when needed; nullptr for spaces.
    std::shared_ptr<View> viewFor(const BarButtonItemPtr& item);
    void dropViewsNotIn(const std::vector<BarButtonItemPtr>& items);

    std::vector<BarButtonItemPtr> items_;
    std::map<const BarButtonItem*, std::shared_ptr<View>> views_;
};

using ToolbarPtr = std::shared_ptr<Toolbar>;

}  // namespace ui
