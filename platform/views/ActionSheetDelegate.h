#pragma once
// What an action sheet tells its delegate.

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
  public:
    virtual ~ActionSheetDelegate() = default;

    // Only for a tap on a button.
    virtual void actionSheetClickedButtonAtIndex(ActionSheet* actionSheet, int buttonIndex) {
        (void)actionSheet, (void)buttonIndex;
    }
    // After a tap with its index; after a touch outside the sheet with the cancel index (-1
    // without a cancel button); after dismissWithClickedButtonIndex with the index given there.
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet* actionSheet, int buttonIndex) {
        (void)actionSheet, (void)buttonIndex;
    }
};

}  // namespace ui
