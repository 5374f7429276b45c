/*
 * Shows alerts that act as their own delegate: show and ask build one in a shared_ptr and put it
 * up, and a tap comes back through alertViewClickedButtonAtIndex, which hands the button's title
 * to the stored completion.
 */
#include "app/AlertWithCompletion.h"

namespace wm {

AlertWithCompletion::AlertWithCompletion(std::string title, std::string message,
                                         const std::string& cancelButtonTitle,
                                         const std::vector<std::string>& otherButtonTitles,
                                         Completion completion)
    : ui::AlertView(std::move(title), std::move(message), nullptr, cancelButtonTitle, otherButtonTitles),
      completion_(std::move(completion)) {
    // Set in the body rather than passed to AlertView, because the AlertViewDelegate base is built
    // after AlertView.
    delegate = this;
}

std::shared_ptr<AlertWithCompletion> AlertWithCompletion::show(
    const std::string& title, const std::string& message, const std::string& cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles, Completion completion) {
    auto alert = std::make_shared<AlertWithCompletion>(title, message, cancelButtonTitle, otherButtonTitles,
                                                       std::move(completion));
    alert->show();
    return alert;
}

void AlertWithCompletion::ask(const std::string& title, const std::string& message,
                              const std::string& cancelButtonTitle, const std::string& actionButtonTitle,
                              std::function<void()> onAction) {
    show(title, message, cancelButtonTitle, {actionButtonTitle},
         [actionButtonTitle, onAction = std::move(onAction)](const std::string& answer) {
             // The answer is matched by title, so the cancel and action titles must differ: if
             // they were equal, a tap on either would run onAction.
             if (answer == actionButtonTitle && onAction) onAction();
         });
}

// Runs once: the completion is taken before it is called.
void AlertWithCompletion::alertViewClickedButtonAtIndex(ui::AlertView*, int buttonIndex) {
    Completion completion = std::move(completion_);
    // A moved-from std::function has no promised state; the explicit null makes a second click
    // find nothing.
    completion_ = nullptr;
    if (completion) completion(buttonTitleAtIndex(buttonIndex));
}

}  // namespace wm
