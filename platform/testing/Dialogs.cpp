/*
 * Answers alerts, action sheets and the edit menu by tapping their buttons, and reports what they
 * show. Each answer takes the same path: buttonWithTag picks the button among the dialog's direct
 * subviews, tapButton touches its centre, and the dialog is then asked whether it is gone. No
 * button handler is called directly, so an answer depends on the window delivering the touch.
 */
#include "platform/testing/Dialogs.h"

#include "platform/testing/TouchDriver.h"
#include "platform/views/DialogButton.h"
#include "platform/views/EditMenuView.h"
#include "platform/views/Window.h"

namespace ui::testing {

namespace {

std::shared_ptr<DialogButton> buttonWithTag(const View& parent, int tag) {
    for (const auto& sub : parent.subviews()) {
        auto button = std::dynamic_pointer_cast<DialogButton>(sub);
        if (button && button->tag == tag) return button;
    }
    return nullptr;
}

bool tapButton(const std::shared_ptr<DialogButton>& button) {
    if (!button || !button->window()) return false;
    // The driver gets the button's own window, which need not be the key window. Layout runs first
    // so that the centre comes from current frames.
    auto window = std::static_pointer_cast<Window>(button->window()->sharedView());
    window->layoutIfNeeded();
    Point centre = button->convertPointTo(button->bounds().center(), nullptr);
    TouchDriver(window).tap(centre);
    return true;
}

}  // namespace

std::shared_ptr<AlertView> visibleAlert() { return AlertView::visibleAlert(); }

std::vector<std::shared_ptr<AlertView>> visibleAlerts() {
    std::vector<std::shared_ptr<AlertView>> out;
    if (auto shown = AlertView::visibleAlert()) out.push_back(shown);
    for (auto& waiting : AlertView::waitingAlerts()) out.push_back(waiting);
    return out;
}

bool answerAlert(int buttonIndex) {
    auto alert = AlertView::visibleAlert();
    if (!alert || !tapButton(buttonWithTag(*alert, buttonIndex))) return false;
    // Asks the alert that was tapped, since closing it may already have put the next waiting alert
    // on screen.
    return !alert->isVisible();
}

std::shared_ptr<ActionSheet> visibleActionSheet() { return ActionSheet::visibleActionSheet(); }

bool answerActionSheet(int buttonIndex) {
    auto sheet = ActionSheet::visibleActionSheet();
    if (!sheet || !tapButton(buttonWithTag(*sheet, buttonIndex))) return false;
    return !sheet->isVisible();
}

std::vector<std::string> visibleMenuItemTitles() {
    std::vector<std::string> out;
    for (const auto& item : MenuController::shared().visibleItems()) out.push_back(item.title);
    return out;
}

bool tapMenuItem(const std::string& title) {
    auto& menu = MenuController::shared();
    auto view = menu.menuView();
    if (!view || !menu.isMenuVisible()) return false;
    const auto& items = menu.visibleItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].title != title) continue;
        // Item buttons are found by position, so tag 2 is the third visible item. Among equal
        // titles the first is tapped.
        bool tapped = tapButton(buttonWithTag(*view, static_cast<int>(i)));
        return tapped && !menu.isMenuVisible();
    }
    return false;
}

}  // namespace ui::testing
