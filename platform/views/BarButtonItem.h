#pragma once
// An item of a toolbar: a titled or pictured button, one of the system items, a flexible space
// (the flexible spaces of a bar share what its items leave), a fixed space of `width`, or a
// view of one's own. Its action runs when its button is tapped; a disabled item is greyed and
// takes no taps. While the item is on a toolbar, view() is the view that shows it (what a
// popover is presented from).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/views/PopoverAnchor.h"

namespace ui {

class View;
class ToolbarButton;

// The platform's numbering.
enum class BarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };
enum class BarButtonSystemItem {
    Done = 0,
    Cancel = 1,
    Edit = 2,
    Save = 3,
    Add = 4,
    FlexibleSpace = 5,
    FixedSpace = 6,
    Compose = 7,
    Reply = 8,
    Action = 9,
    Organize = 10,
    Bookmarks = 11,
    Search = 12,
    Refresh = 13,
    Stop = 14,
    Camera = 15,
    Trash = 16,
    Play = 17,
    Pause = 18,
    Rewind = 19,
    FastForward = 20,
    Undo = 21,
    Redo = 22,
};

class BarButtonItem : public PopoverAnchor, public std::enable_shared_from_this<BarButtonItem> {
  public:
    using Action = std::function<void(BarButtonItem& sender)>;

    BarButtonItem(const std::string& title, BarButtonItemStyle style, Action action = {});
    BarButtonItem(ImagePtr image, BarButtonItemStyle style, Action action = {});
    explicit BarButtonItem(BarButtonSystemItem systemItem, Action action = {});
    explicit BarButtonItem(std::shared_ptr<View> customView);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // The width of a fixed space, or of a button (0: as wide as its content).
    float width() const { return width_; }
    void setWidth(float width);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
    bool isFlexibleSpace() const { return systemItem_ == BarButtonSystemItem::FlexibleSpace; }
    bool isFixedSpace() const { return systemItem_ == BarButtonSystemItem::FixedSpace; }

    int tag = 0;
    Action action;

    // The view showing the item on its toolbar, nullptr when it is on none (and for spaces).
    std::shared_ptr<View> view() const;
    // Where a popover shown from the item points: the bar the item stands in (nullptr when it is
    // on none) and the item's rectangle in the bar's bounds.
    View* anchorView() const override;
    Rect anchorRect() const override;

  private:
    friend class Toolbar;
    void update();

    std::string title_;
    ImagePtr image_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::optional<BarButtonSystemItem> systemItem_;
    bool enabled_ = true;
    float width_ = 0;
    std::shared_ptr<View> customView_;
    std::weak_ptr<ToolbarButton> button_;
    std::weak_ptr<View> toolbar_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace ui
