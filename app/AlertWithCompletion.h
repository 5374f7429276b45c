#pragma once
// An alert that carries its own completion: the button a person tapped goes to the function
// given when it was made, not to a shared dispatcher, so that an answer can never reach a
// command other than the one that asked. Dismissing it from code, or the system dropping it,
// runs nothing.
//
//   AlertWithCompletion::show("Delete this Page?", "Are you sure ...", "Cancel", {"Delete"},
//                             [](const std::string& answer) { if (answer == "Delete") ... });

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/views/AlertView.h"

namespace wm {

class AlertWithCompletion : public ui::AlertView, public ui::AlertViewDelegate {
  public:
    // The title of the tapped button.
    using Completion = std::function<void(const std::string& buttonTitle)>;

    AlertWithCompletion(std::string title, std::string message, const std::string& cancelButtonTitle,
                        const std::vector<std::string>& otherButtonTitles, Completion completion);

    using ui::AlertView::show;
    static std::shared_ptr<AlertWithCompletion> show(const std::string& title, const std::string& message,
                                                     const std::string& cancelButtonTitle,
                                                     const std::vector<std::string>& otherButtonTitles,
                                                     Completion completion);

    // A question with a cancel button and one button that acts: onAction runs only when that
    // button is tapped.
    static void ask(const std::string& title, const std::string& message,
                    const std::string& cancelButtonTitle, const std::string& actionButtonTitle,
                    std::function<void()> onAction);

    void alertViewClickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

  private:
    Completion completion_;
};

}  // namespace wm
