#pragma once
// The mail sheet. The caller fills it in and presents it modally; it shows the recipients,
// subject, body and attachment names with Cancel and Send. Send writes the mail as one RFC 5322
// message into the Outbox folder (see MailMessage) and tells the delegate Sent, or Failed with
// the reason; Cancel tells it Cancelled. The delegate dismisses the sheet; without a delegate the
// sheet dismisses itself. The sender is the "mailFrom" setting, else wiremark@localhost.
//
//   auto sheet = std::make_shared<ui::MailComposeViewController>();
//   sheet->mailComposeDelegate = self;
//   sheet->setSubject("Plan.png");
//   sheet->setMessageBody("Hello", false);
//   sheet->addAttachmentData(png, "image/png", "Plan.png");
//   presentModalViewController(sheet, true);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/MailAttachment.h"
#include "platform/services/MailComposeViewControllerDelegate.h"
#include "platform/views/ViewController.h"

namespace ui {

class Label;
class ServiceButton;

class MailComposeViewController : public ViewController {
  public:
    MailComposeViewController();
    ~MailComposeViewController() override;

    // Whether a mail can be sent now: the Outbox folder can be created and written.
    static bool canSendMail();

    std::weak_ptr<MailComposeViewControllerDelegate> mailComposeDelegate;

    void setToRecipients(const std::vector<std::string>& recipients);
    void setCcRecipients(const std::vector<std::string>& recipients);
    void setSubject(const std::string& subject);
    void setMessageBody(const std::string& body, bool isHTML);
    void addAttachmentData(const std::vector<std::uint8_t>& data, const std::string& mimeType,
                           const std::string& fileName);

    const std::vector<std::string>& toRecipients() const { return toRecipients_; }
    const std::vector<std::string>& ccRecipients() const { return ccRecipients_; }
    const std::string& subject() const { return subject_; }
    const std::string& messageBody() const { return messageBody_; }
    bool isHTML() const { return isHTML_; }
    const std::vector<MailAttachment>& attachments() const { return attachments_; }

    // What the Send and Cancel buttons do. Only the first answer counts.
    void send();
    void cancel();
    bool isFinished() const { return finished_; }
    // The file the mail went to, once sent.
    const std::string& sentPath() const { return sentPath_; }

    const std::shared_ptr<ServiceButton>& sendButton() const { return sendButton_; }
    const std::shared_ptr<ServiceButton>& cancelButton() const { return cancelButton_; }

    void loadView() override;

  private:
    void finish(MailComposeResult result, const std::string& error);
    void showFields();
    void layoutFields(Rect bounds);
    std::shared_ptr<Label> addLabel(Rect frame, float fontSize, bool bold);

    std::vector<std::string> toRecipients_;
    std::vector<std::string> ccRecipients_;
    std::string subject_;
    std::string messageBody_;
    bool isHTML_ = false;
    std::vector<MailAttachment> attachments_;
    bool finished_ = false;
    std::string sentPath_;

    std::shared_ptr<ServiceButton> sendButton_;
    std::shared_ptr<ServiceButton> cancelButton_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> toLabel_;
    std::shared_ptr<Label> ccLabel_;
    std::shared_ptr<Label> subjectLabel_;
    std::shared_ptr<Label> bodyLabel_;
    std::shared_ptr<Label> attachmentsLabel_;
};

using MailComposeViewControllerPtr = std::shared_ptr<MailComposeViewController>;

}  // namespace ui
