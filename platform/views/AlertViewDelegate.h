#pragma once
// What an alert tells its delegate: the button a person tapped, then the dismissal.

namespace ui {

class AlertView;

class AlertViewDelegate {
  public:
    virtual ~AlertViewDelegate() = default;

    // Only for a tap on a button.
    virtual void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) {
        (void)alertView, (void)buttonIndex;
    }
    // After a tap, or after dismissWithClickedButtonIndex with the index given there.
    virtual void alertViewDidDismissWithButtonIndex(AlertView* alertView, int buttonIndex) {
        (void)alertView, (void)buttonIndex;
    }
};

}  // namespace ui
