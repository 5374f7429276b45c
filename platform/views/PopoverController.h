#pragma once
// Shows a controller's view in a framed panel over the window, with an arrow pointing at a
// rectangle of a view (or at a bar button item), placed beside it within the screen.
//
//   auto popover = std::make_shared<ui::PopoverController>(panel);
//   popover->delegate = this;
//   popover->setPopoverContentSize({200, 282}, false);
//   popover->presentPopoverFromRect(button->frame(), toolbar, ui::PopoverArrowDirectionUp, true);
//
// The content controller gets the appearance calls. A touch outside the panel (and outside the
// pass-through views) closes it when the delegate agrees, and only then is the delegate told;
// closing it from code tells the delegate nothing. Made with std::make_shared.

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/views/PopoverAnchor.h"
#include "platform/views/PopoverControllerDelegate.h"
#include "platform/views/PopoverFrameView.h"

namespace ui {

class OutsideTouchView;
class View;
class ViewController;

class PopoverController : public std::enable_shared_from_this<PopoverController> {
  public:
    explicit PopoverController(std::shared_ptr<ViewController> contentViewController = nullptr);
    ~PopoverController();
    PopoverController(const PopoverController&) = delete;
    PopoverController& operator=(const PopoverController&) = delete;

    // Not owned: as a rule the controller that holds the popover.
    PopoverControllerDelegate* delegate = nullptr;
    // Views that keep taking touches while the popover shows.
    std::vector<std::weak_ptr<View>> passthroughViews;

    const std::shared_ptr<ViewController>& contentViewController() const { return content_; }
    void setContentViewController(std::shared_ptr<ViewController> controller, bool animated);

    // The size last set, else the content controller's contentSizeForViewInPopover. Changing it
    // while shown places the popover anew. Changing the content keeps a size that was set.
    Size popoverContentSize() const;
    void setPopoverContentSize(Size size, bool animated);

    // permittedArrowDirections: PopoverArrowDirection bits; the first of up, down, left, right
    // (in that order) whose side has room is taken. 0 shows no arrow and centres the panel on
    // the rectangle. Presenting while shown moves the popover.
    void presentPopoverFromRect(Rect rect, View* inView, unsigned permittedArrowDirections, bool animated);
    void presentPopoverFromBarButtonItem(const PopoverAnchor& item, unsigned permittedArrowDirections,
                                         bool animated);
    void dismissPopoverAnimated(bool animated);

    bool isPopoverVisible() const { return visible_; }
    // The arrow's direction while shown; Unknown while hidden.
    unsigned popoverArrowDirection() const;
    // The framed panel while shown, else nullptr (window coordinates through its superview).
    std::shared_ptr<PopoverFrameView> popoverView() const { return visible_ ? frame_ : nullptr; }

  private:
    void place();
    void show(bool animated);
    void hide(bool animated);
    void touchedOutside();
    bool passesThrough(Point windowPoint) const;
    void putContentIn(bool animated);
    void takeContentOut(bool animated);

    std::shared_ptr<ViewController> content_;
    std::optional<Size> size_;
    std::shared_ptr<PopoverFrameView> frame_;
    std::shared_ptr<OutsideTouchView> outside_;
    // Where it was presented from: a rectangle of a view, kept to place it again.
    std::weak_ptr<View> anchorView_;
    Rect anchorRect_;
    unsigned permitted_ = PopoverArrowDirectionAny;
    std::weak_ptr<View> barView_;
    bool visible_ = false;
};

using PopoverControllerPtr = std::shared_ptr<PopoverController>;

}  // namespace ui
