/*
 * Builds the whole text of a mail in memory, from top to bottom, without sending or storing it.
 * compose checks the sender and both recipient lists first, so a refused address leaves no partial
 * message. It then writes the header fields, the text part and the attachments, and leaves the
 * encoding of their values to MimeEncoding. One token, given or random, goes into both the message
 * id and the boundary.
 */
#include "platform/services/MailMessage.h"

#include <cstdio>

#include "platform/base/StringUtil.h"
#include "platform/services/MimeEncoding.h"
#include "platform/services/UniqueName.h"

namespace ui {

namespace {

// Indexed by tm_wday, where 0 is Sunday. A mail date needs the English names, while strftime would
// follow the current locale.
constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reports the first address that fails, so one bad entry refuses the whole mail; an empty list
// passes. Control characters are blanked in the reason because they can be the very cause of the
// refusal.
std::optional<std::string> refusedAddress(const std::vector<std::string>& addresses, const char* role) {
    for (const auto& a : addresses) {
        if (!MailMessage::isUsableAddress(a)) {
            return std::string("the ") + role + " address \"" + MimeEncoding::withoutControlCharacters(a) +
                   "\" cannot be used";
        }
    }
    return std::nullopt;
}

// Where the part's text must be declared as something else for a reader to open it right.
std::string attachmentType(const std::string& mimeType) {
    return MimeEncoding::isMimeType(mimeType) ? mimeType : "application/octet-stream";
}

std::string textPart(const MailMessage& m) {
    std::string out = "Content-Type: ";
    out += m.isHTML ? "text/html" : "text/plain";
    out += "; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
    // The part declares UTF-8, so the body is sanitized before its bytes are encoded.
    out += MimeEncoding::quotedPrintable(sanitizeUtf8(m.body));
    return out;
}

std::string attachmentPart(const MailAttachment& a) {
    const std::string name = sanitizeUtf8(a.fileName);
    std::string out =
        "Content-Type: " + attachmentType(a.mimeType) + MimeEncoding::parameter("name", name) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment" + MimeEncoding::parameter("filename", name) + "\r\n\r\n";
    out += MimeEncoding::base64Lines(a.data);
    return out;
}

}  // namespace

bool MailMessage::isUsableAddress(const std::string& address) {
    return !trim(address).empty() && !MimeEncoding::hasControlCharacters(address);
}

std::string MailMessage::dateText(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    // Minutes east of UTC. The sign is printed apart from the magnitude, or both fields would
    // carry a minus: -12600 seconds gives -210, magnitude 210, and so "-0330".
    const long offset = local.tm_gmtoff / 60;
    const long magnitude = offset < 0 ? -offset : offset;
    char text[48];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[local.tm_wday % 7],
                  local.tm_mday, kMonths[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour,
                  local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return text;
}

std::optional<std::string> MailMessage::compose(std::string& error) const {
    if (!isUsableAddress(from)) {
        error = "the sender address cannot be used";
        return std::nullopt;
    }
    if (auto refused = refusedAddress(toRecipients, "recipient")) {
        error = *refused;
        return std::nullopt;
    }
    if (auto refused = refusedAddress(ccRecipients, "copy")) {
        error = *refused;
        return std::nullopt;
    }
    const std::string token = uniqueToken.empty() ? UniqueName::randomHex(16) : uniqueToken;
    // Quoted-printable and base64 never produce "=_", so the boundary cannot occur in a part.
    const std::string boundary = "=_wiremark_" + token;
    // The clock is read once, so Date and Message-ID agree.
    const std::time_t when = date ? date : std::time(nullptr);

    std::string out = "Date: " + dateText(when) + "\r\n";
    out += MimeEncoding::listField("From", {from});
    if (!toRecipients.empty()) out += MimeEncoding::listField("To", toRecipients);
    if (!ccRecipients.empty()) out += MimeEncoding::listField("Cc", ccRecipients);
    out += MimeEncoding::unstructuredField("Subject", sanitizeUtf8(subject));
    out += "Message-ID: <" + std::to_string(when) + "." + token + "@wiremark.localhost>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed" + MimeEncoding::parameter("boundary", boundary) + "\r\n\r\n";
    out += "This is a message in MIME format.\r\n";
    // The CRLF before "--" belongs to the boundary, which is why textPart can end without a line
    // break.
    out += "\r\n--" + boundary + "\r\n" + textPart(*this);
    for (const auto& a : attachments) out += "\r\n--" + boundary + "\r\n" + attachmentPart(a);
    // The trailing "--" closes the multipart body; without attachments it simply follows the text
    // part.
    out += "\r\n--" + boundary + "--\r\n";
    return out;
}

}  // namespace ui
