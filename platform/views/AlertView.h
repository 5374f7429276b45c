#pragma once
// A modal alert: a title, a message and buttons in a rounded panel centred over a dimmed window.
//
//   auto alert = std::make_shared<ui::AlertView>("Delete this Page?",
//       "Are you sure you want to delete the current Page?", this, "Delete",
//       std::vector<std::string>{"Cancel"});
//   alert->show();   // "Delete" is button 0, "Cancel" button 1
//
// The cancel button, when there is one, is index 0 and the other buttons follow. One alert shows
// at a time, in the order they were shown; alerts shown before any window is key and visible wait
// for one. An alert stays alive while it shows or waits. A tap on a button removes the alert,
// then tells the delegate the button and the dismissal; dismissing from code tells only the
// dismissal, and alerts dropped by the system (between tests) tell nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/views/AlertViewDelegate.h"
#include "platform/views/View.h"

namespace ui {

class AlertView : public View {
  public:
    static constexpr float kWidth = 284;

    AlertView();
    AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
              const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles = {});

    std::string title;
    std::string message;
    // Not owned: it must outlive the alert or be cleared.
    AlertViewDelegate* delegate = nullptr;
    // -1 without a cancel button.
    int cancelButtonIndex = -1;

    // Returns the new button's index.
    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    // Empty for an index that names no button.
    std::string buttonTitleAtIndex(int buttonIndex) const;
    int firstOtherButtonIndex() const;

    void show();
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    bool isVisible() const;

    // The alert on screen, and those waiting their turn, oldest first.
    static std::shared_ptr<AlertView> visibleAlert();
    static std::vector<std::shared_ptr<AlertView>> waitingAlerts();
    // Shows the next waiting alert if a window is key and visible (a window calls it when it
    // becomes key and visible).
    static void showWaitingAlerts();
    // Drops every alert, shown or waiting, without telling anyone (between tests).
    static void discardAll();

  private:
    void present();
    void build();
    void buttonTapped(int buttonIndex);
    void finish(int buttonIndex, bool tapped);
    void takeDown();
    std::vector<int> buttonOrder() const;

    std::vector<std::string> buttons_;
    std::shared_ptr<View> dimming_;
};

using AlertViewPtr = std::shared_ptr<AlertView>;

}  // namespace ui
