#pragma once
// What a popover tells its delegate. Both calls come only when a touch outside the popover closes
// it, never when the code dismisses it.

namespace ui {

class PopoverController;

class PopoverControllerDelegate {
  public:
    virtual ~PopoverControllerDelegate() = default;

    // False keeps the popover open.
    virtual bool popoverControllerShouldDismissPopover(PopoverController* popoverController) {
        (void)popoverController;
        return true;
    }
    virtual void popoverControllerDidDismissPopover(PopoverController* popoverController) {
        (void)popoverController;
    }
};

}  // namespace ui
