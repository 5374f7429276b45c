#pragma once
// An e-mail put together as one RFC 5322 message: the headers, then a multipart/mixed body of
// the text part (UTF-8, quoted-printable) and each attachment in base64. Header values cannot
// break out of their header: addresses with line breaks or other control characters are
// refused, and the subject and file names have those characters turned into spaces.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/MailAttachment.h"

namespace ui {

class MailMessage {
  public:
    static constexpr const char* kDefaultFrom = "wiremark@localhost";

    std::string from = kDefaultFrom;
    std::vector<std::string> toRecipients;
    std::vector<std::string> ccRecipients;
    std::string subject;
    std::string body;
    bool isHTML = false;
    std::vector<MailAttachment> attachments;
    std::time_t date = 0;  // 0: now
    // Random parts of the message id and the MIME boundary; made afresh when empty.
    std::string uniqueToken;

    // The message text with CRLF line ends, or nullopt with the reason in error.
    std::optional<std::string> compose(std::string& error) const;

    // A usable address: not empty, no control characters.
    static bool isUsableAddress(const std::string& address);
    // "Thu, 13 Feb 2025 14:03:00 +0100", in local time.
    static std::string dateText(std::time_t time);
};

}  // namespace ui
