#pragma once
// A question with a cancel button and one button that acts. The alert carries its own answer:
// the action runs only when a person taps that button, never on a dismissal from code, and
// whatever it names is captured when it is asked.

#include <functional>
#include <string>

#include "platform/views/AlertView.h"
#include "platform/views/AlertViewDelegate.h"

namespace wm {

class AnsweredAlert : public ui::AlertView, private ui::AlertViewDelegate {
  public:
    AnsweredAlert(const std::string& title, const std::string& message, const std::string& cancelTitle,
                  const std::string& actionTitle, std::function<void()> onAction);

    static void ask(const std::string& title, const std::string& message, const std::string& cancelTitle,
                    const std::string& actionTitle, std::function<void()> onAction);

  private:
    void alertViewClickedButtonAtIndex(ui::AlertView* alertView, int buttonIndex) override;

    std::function<void()> onAction_;
};

}  // namespace wm
