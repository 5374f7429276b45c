#include "app/AnsweredAlert.h"

#include <memory>
#include <utility>
#include <vector>

namespace wm {

AnsweredAlert::AnsweredAlert(const std::string& alertTitle, const std::string& alertMessage,
                             const std::string& cancelTitle, const std::string& actionTitle,
                             std::function<void()> onAction)
    : ui::AlertView(alertTitle, alertMessage, nullptr, cancelTitle, std::vector<std::string>{actionTitle}),
      onAction_(std::move(onAction)) {
    // The alert is its own delegate, so the answer lives exactly as long as the question.
    delegate = this;
}

void AnsweredAlert::ask(const std::string& alertTitle, const std::string& alertMessage,
                        const std::string& cancelTitle, const std::string& actionTitle,
                        std::function<void()> onAction) {
    std::make_shared<AnsweredAlert>(alertTitle, alertMessage, cancelTitle, actionTitle, std::move(onAction))
        ->show();
}

void AnsweredAlert::alertViewClickedButtonAtIndex(ui::AlertView*, int buttonIndex) {
    if (buttonIndex == firstOtherButtonIndex() && onAction_) {
        // Once only, and nothing it holds outlives the answer.
        auto action = std::move(onAction_);
        onAction_ = nullptr;
        action();
    }
}

}  // namespace wm
