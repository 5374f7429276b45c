#pragma once
// Reads and answers what the toolkit's dialogs show, the way a person would: each answer is a tap
// at the button's place on screen through a touch driver, so a dialog covered by something else
// cannot be answered. Every answer returns whether the tap closed the dialog (or the menu).

#include <memory>
#include <string>
#include <vector>

#include "platform/views/ActionSheet.h"
#include "platform/views/AlertView.h"
#include "platform/views/MenuController.h"

namespace ui::testing {

// The alert on screen, or nullptr.
std::shared_ptr<AlertView> visibleAlert();
// The alert on screen first, then those waiting, in the order they will show.
std::vector<std::shared_ptr<AlertView>> visibleAlerts();
// Taps the button of the alert on screen with that index.
bool answerAlert(int buttonIndex);

std::shared_ptr<ActionSheet> visibleActionSheet();
bool answerActionSheet(int buttonIndex);

// The titles of the edit menu's items on show, in order.
std::vector<std::string> visibleMenuItemTitles();
bool tapMenuItem(const std::string& title);

}  // namespace ui::testing
