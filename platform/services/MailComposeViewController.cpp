/*
 * Shows a mail filled in by its caller and, on Send, hands it to the outbox. The setters store
 * their value and call showFields(), which copies the stored values into labels once these exist;
 * layoutFields() then stacks the labels, sizing the body and attachments by their text. send()
 * builds a MailMessage from the stored values, not from the labels. Success, failure and Cancel
 * all end in finish(), which tells the delegate or, without one, dismisses the sheet.
 */
#include "platform/services/MailComposeViewController.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/StringUtil.h"
#include "platform/services/LayoutView.h"
#include "platform/services/MailMessage.h"
#include "platform/services/Outbox.h"
#include "platform/services/ServiceButton.h"
#include "platform/storage/Settings.h"
#include "platform/views/Label.h"

namespace ui {

namespace {

constexpr float kBarHeight = 44;
constexpr float kMargin = 16;
constexpr float kRowHeight = 28;
const Color kBarColor = Color::white(0.93f);
const Color kCaptionColor = Color::white(0.45f);

// Rounds to the nearest unit by adding half of it: 1535 bytes give 1 KB and 1536 give 2 KB. Just
// under a megabyte reads 1024 KB.
std::string sizeText(std::size_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    if (bytes < 1024 * 1024) return std::to_string((bytes + 512) / 1024) + " KB";
    return std::to_string((bytes + 512 * 1024) / (1024 * 1024)) + " MB";
}

std::string senderAddress() { return Settings::value("mailFrom").value_or(MailMessage::kDefaultFrom); }

}  // namespace

MailComposeViewController::MailComposeViewController() {
    modalPresentationStyle = ModalPresentationStyle::PageSheet;
}

MailComposeViewController::~MailComposeViewController() = default;

bool MailComposeViewController::canSendMail() { return Outbox::isWritable(); }

// Replaces the whole list. It may be called before or after the view loads, as showFields() does
// nothing until the labels exist.
void MailComposeViewController::setToRecipients(const std::vector<std::string>& recipients) {
    toRecipients_ = recipients;
    showFields();
}

void MailComposeViewController::setCcRecipients(const std::vector<std::string>& recipients) {
    ccRecipients_ = recipients;
    showFields();
}

void MailComposeViewController::setSubject(const std::string& subject) {
    subject_ = subject;
    showFields();
}

// isHTML matters only to the message that send() builds; showFields() gives the label the same
// text either way.
void MailComposeViewController::setMessageBody(const std::string& body, bool isHTML) {
    messageBody_ = body;
    isHTML_ = isHTML;
    showFields();
}

// Adds to the list where the other setters replace, and copies the bytes, so the caller need not
// keep its own.
void MailComposeViewController::addAttachmentData(const std::vector<std::uint8_t>& data,
                                                  const std::string& mimeType, const std::string& fileName) {
    attachments_.push_back({data, mimeType, fileName});
    showFields();
}

// Adds the label to view(), so loadView() must call setView() first. Labels made with an empty
// frame get their place from layoutFields().
std::shared_ptr<Label> MailComposeViewController::addLabel(Rect frame, float fontSize, bool bold) {
    auto label = std::make_shared<Label>(frame);
    label->setBackgroundColor(Color::clear());
    label->setFont(bold ? Font::boldSystemFont(fontSize) : Font::systemFont(fontSize));
    label->autoresizingMask = AutoresizingFlexibleWidth;
    view()->addSubview(label);
    return label;
}

void MailComposeViewController::loadView() {
    auto root = std::make_shared<LayoutView>(Rect{0, 0, 540, 620});
    root->setBackgroundColor(Color::whiteColor());
    root->setClipsToBounds(true);
    setView(root);

    auto bar = std::make_shared<View>(Rect{0, 0, 540, kBarHeight});
    bar->setBackgroundColor(kBarColor);
    bar->autoresizingMask = AutoresizingFlexibleWidth;
    root->addSubview(bar);
    titleLabel_ = addLabel({100, 0, 340, kBarHeight}, 17, true);
    titleLabel_->setTextAlignment(TextAlignment::Center);

    // Weak, because the buttons and the layout function belong to views this controller owns; a
    // strong pointer would form a cycle. An action that comes after the controller is gone does
    // nothing.
    auto self = std::weak_ptr<ViewController>(std::static_pointer_cast<ViewController>(shared_from_this()));
    auto answer = [self](bool send) {
        auto me = std::static_pointer_cast<MailComposeViewController>(self.lock());
        if (!me) return;
        send ? me->send() : me->cancel();
    };
    cancelButton_ = std::make_shared<ServiceButton>(Rect{8, 7, 80, 30});
    cancelButton_->setTitle("Cancel");
    cancelButton_->action = [answer] { answer(false); };
    root->addSubview(cancelButton_);
    sendButton_ = std::make_shared<ServiceButton>(Rect{452, 7, 80, 30});
    sendButton_->setTitle("Send");
    sendButton_->autoresizingMask = AutoresizingFlexibleLeftMargin;
    sendButton_->action = [answer] { answer(true); };
    root->addSubview(sendButton_);

    toLabel_ = addLabel({}, 15, false);
    ccLabel_ = addLabel({}, 15, false);
    subjectLabel_ = addLabel({}, 15, false);
    bodyLabel_ = addLabel({}, 15, false);
    bodyLabel_->setNumberOfLines(0);
    bodyLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    attachmentsLabel_ = addLabel({}, 13, false);
    attachmentsLabel_->setNumberOfLines(0);
    attachmentsLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    attachmentsLabel_->setTextColor(kCaptionColor);

    // Installed after the labels are made, because layoutFields() uses them unchecked.
    root->layout = [self](Rect bounds) {
        if (auto me = std::static_pointer_cast<MailComposeViewController>(self.lock()))
            me->layoutFields(bounds);
    };
    // Brings in what the setters stored before the view was loaded.
    showFields();
}

void MailComposeViewController::layoutFields(Rect bounds) {
    // Rows from the top: To, Cc when there is one, Subject; then the body text and the
    // attachments under it, each sized to its text so that it reads from the top.
    const float width = std::max(0.0f, bounds.size.width - 2 * kMargin);
    // Rows start at 52. With Cc they take 52, 80 and 108 and the body starts at 144; without it
    // the body moves up to 116.
    float y = kBarHeight + 8;
    for (const auto& row : {toLabel_, ccLabel_, subjectLabel_}) {
        if (row->hidden()) continue;
        row->setFrame({kMargin, y, width, kRowHeight});
        y += kRowHeight;
    }
    y += 8;
    const float bottom = bounds.size.height - kMargin;
    Size attachments = measureText(attachmentsLabel_->text(), attachmentsLabel_->font(), {width, 0});
    Size body = measureText(bodyLabel_->text(), bodyLabel_->font(), {width, 0});
    // The body gives way to the attachments. In a view 620 high, with y at 144 and attachments 20
    // high, it gets at most 604 - 144 - 20 - 12 = 428. The inner max keeps the upper bound from
    // falling below 0, which std::clamp() does not allow.
    float bodyHeight = std::clamp(body.height, 0.0f, std::max(0.0f, bottom - y - attachments.height - 12));
    bodyLabel_->setFrame({kMargin, y, width, bodyHeight});
    attachmentsLabel_->setFrame({kMargin, y + bodyHeight + 12, width, attachments.height});
}

void MailComposeViewController::showFields() {
    // Inside loadView() the view is set before the labels are made, hence the second test.
    if (!isViewLoaded() || !toLabel_) return;
    titleLabel_->setText(subject_.empty() ? "New Message" : subject_);
    toLabel_->setText("To: " + join(toRecipients_, ", "));
    ccLabel_->setText("Cc: " + join(ccRecipients_, ", "));
    ccLabel_->setHidden(ccRecipients_.empty());
    subjectLabel_->setText("Subject: " + subject_);
    bodyLabel_->setText(messageBody_);
    std::vector<std::string> names;
    for (const auto& a : attachments_) names.push_back(a.fileName + " (" + sizeText(a.data.size()) + ")");
    attachmentsLabel_->setText(names.empty() ? "" : "Attached: " + join(names, ", "));
    // The text heights and the presence of the Cc row may have changed, so the frames have to be
    // worked out again.
    view()->setNeedsLayout();
}

void MailComposeViewController::send() {
    if (finished_) return;
    MailMessage message;
    message.from = senderAddress();
    message.toRecipients = toRecipients_;
    message.ccRecipients = ccRecipients_;
    message.subject = subject_;
    message.body = messageBody_;
    message.isHTML = isHTML_;
    message.attachments = attachments_;
    std::string error;
    auto text = message.compose(error);
    // Delivery is tried only when composing succeeded, so error keeps the reason given by the step
    // that failed.
    auto path = text ? Outbox::deliver(*text, error) : std::nullopt;
    if (!path) {
        logf("mail not sent: %@", error);
        // A failure ends the controller too: after this, another tap on Send or Cancel does
        // nothing.
        finish(MailComposeResult::Failed, error);
        return;
    }
    // Stored before finish(), so that it is in place when the delegate is called.
    sentPath_ = *path;
    finish(MailComposeResult::Sent, "");
}

void MailComposeViewController::cancel() {
    if (finished_) return;
    finish(MailComposeResult::Cancelled, "");
}

// The callers test finished_ first. Setting it before the delegate runs makes a send() or cancel()
// called from there return at once.
void MailComposeViewController::finish(MailComposeResult result, const std::string& error) {
    finished_ = true;
    // The delegate usually dismisses the sheet, which may let go of the last reference to it.
    auto self = shared_from_this();
    if (auto delegate = mailComposeDelegate.lock()) {
        delegate->mailComposeControllerDidFinishWithResult(this, result, error);
        return;
    }
    dismissModalViewControllerAnimated(true);
}

}  // namespace ui
