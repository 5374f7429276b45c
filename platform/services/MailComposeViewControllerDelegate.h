#pragma once
// What the mail sheet tells whoever presented it, once, when the person sends or cancels it.

#include <string>

namespace ui {

class MailComposeViewController;

// The platform's numbering.
enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

class MailComposeViewControllerDelegate {
  public:
    virtual ~MailComposeViewControllerDelegate() = default;
    // error is empty unless the result is Failed. The delegate dismisses the sheet.
    virtual void mailComposeControllerDidFinishWithResult(MailComposeViewController* controller,
                                                          MailComposeResult result,
                                                          const std::string& error) = 0;
};

}  // namespace ui
