/*
 * Posts one form to the mailing-list endpoint and reports the outcome through a callback.
 * subscribe checks its input on the calling thread, starts a worker for the exchange and returns;
 * the worker posts the reply to the main run loop, where replyProblem judges it and finish stores
 * the result. Input that requestProblem refuses also ends in finish, after a zero delay. A call on
 * a request that is unshared or already running is only logged and brings no callback.
 */
#include "platform/services/MailingListClient.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/StringUtil.h"
#include "platform/services/MimeEncoding.h"
#include "platform/storage/Settings.h"

namespace ui {

namespace {

constexpr std::size_t kMaxAddressLength = 254;
constexpr std::size_t kMaxShownReply = 200;

// One key for all requests, with no lock. subscribe copies it into the form body before the worker
// starts, so the worker never touches this string.
std::string& serviceKey() {
    static std::string key;
    return key;
}

// The message of a reply like {"error": "Invalid list", "code": 200}; empty when it has none.
std::optional<std::string> errorMember(const std::string& body) {
    if (body.empty() || body.front() != '{') return std::nullopt;
    // A text search, not a JSON parser. A hit counts only when a colon follows: in
    // {"kind":"error","error":"Bad list"} the first hit is followed by a comma and skipped, and
    // the second gives "Bad list".
    for (std::size_t at = body.find("\"error\""); at != std::string::npos;
         at = body.find("\"error\"", at + 1)) {
        std::size_t i = at + 7;
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        if (i >= body.size() || body[i] != ':') continue;
        ++i;
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        // Stays empty when the value is not a string, as in {"error": 5}. The caller still gets a
        // message, though an empty one, and so still sees a refusal.
        std::string message;
        if (i < body.size() && body[i] == '"') {
            for (++i; i < body.size() && body[i] != '"'; ++i) {
                // Steps over the backslash so that an escaped quote is kept as text and does not
                // end the message.
                if (body[i] == '\\' && i + 1 < body.size()) ++i;
                message += body[i];
            }
        }
        return MimeEncoding::withoutControlCharacters(message.substr(0, kMaxShownReply));
    }
    return std::nullopt;
}

}  // namespace

void MailingListClient::setServiceKey(const std::string& key) { serviceKey() = trim(key); }

std::optional<std::string> MailingListClient::endpoint() { return Settings::value("mailingListEndpoint"); }

// A check of form only: "a@b" passes, while "@b", "a@" and "a@b@c" fail. Bytes above 0x7f are let
// through.
bool MailingListClient::isAcceptableAddress(const std::string& email) {
    if (email.size() > kMaxAddressLength) return false;
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == email.size()) return false;
    if (email.find('@', at + 1) != std::string::npos) return false;
    return std::none_of(email.begin(), email.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
    });
}

std::optional<std::string> MailingListClient::replyProblem(const HttpReply& reply) {
    // A transport error comes first, since without an answer the status says nothing.
    if (!reply.error.empty()) return "the service could not be reached: " + reply.error;
    if (reply.status < 200 || reply.status > 299) {
        return "the service answered with status " + std::to_string(reply.status);
    }
    const std::string body = trim(reply.body);
    if (body == "false") return std::string("the service refused the subscription");
    if (auto message = errorMember(body)) {
        return "the service refused the subscription" + (message->empty() ? "" : ": " + *message);
    }
    return std::nullopt;
}

// Finds the first reason not to send, with the setup checked before the caller's input. subscribe
// relies on this having passed when it reads the endpoint again for the worker.
std::optional<std::string> MailingListClient::requestProblem(const std::string& email,
                                                             const std::string& listId) const {
    if (serviceKey().empty()) return std::string("the mailing-list service key is not set");
    auto url = endpoint();
    if (!url) return std::string("the mailing-list endpoint is not set");
    if (auto refusal = HttpPost::refusalFor(*url))
        return "the mailing-list endpoint cannot be used: " + *refusal;
    if (trim(listId).empty()) return std::string("no mailing list is given");
    if (!isAcceptableAddress(email)) return std::string("the e-mail address is not valid");
    return std::nullopt;
}

void MailingListClient::subscribe(const std::string& email, const std::string& listId, bool sendWelcome) {
    // The lock is empty when no shared pointer owns the request, and then nothing could keep it
    // alive while the worker runs.
    auto self = weak_from_this().lock();
    if (!self) {
        log("mailing list: a request must be held by a shared pointer");
        return;
    }
    if (running_) {
        log("mailing list: a subscription is already running on this request");
        return;
    }
    // Set before the checks, so a second call is also turned away while a refusal waits to be
    // delivered. The old outcome is cleared with it.
    running_ = true;
    succeeded = false;
    httpStatus = 0;
    responseBody.clear();
    error.clear();
    if (auto problem = requestProblem(email, listId)) {
        // The closure holds the request until finish has run, even if the caller lets go of it at
        // once.
        performAfterDelay(0, [self, problem] { self->finish({}, problem); });
        return;
    }
    const std::string body = HttpPost::formEncode({{"apikey", serviceKey()},
                                                   {"id", trim(listId)},
                                                   {"email_address", email},
                                                   {"send_welcome", sendWelcome ? "true" : "false"}});
    HttpPost::prepare();
    // The worker holds the request only until it hands it back to the main thread, so the
    // request is always released there.
    std::thread([self = std::move(self), url = endpoint().value_or(""), body,
                 timeout = timeoutSeconds]() mutable {
        HttpReply reply = HttpPost::send(url, body, timeout);
        RunLoop::main().postFromAnyThread(
            [self = std::move(self), reply = std::move(reply)] { self->finish(reply, replyProblem(reply)); });
    }).detach();
}

void MailingListClient::finish(const HttpReply& reply, const std::optional<std::string>& problem) {
    // Cleared before the callback runs, so the callback may call subscribe again on this same
    // request.
    running_ = false;
    httpStatus = reply.status;
    responseBody = reply.body;
    succeeded = !problem;
    if (problem) {
        error = *problem;
        logf("mailing list: subscription failed: %@", error);
    }
    // Calls a copy, so a callback that replaces didSucceed or didFail does not destroy the
    // function it is running in.
    auto callback = succeeded ? didSucceed : didFail;
    if (callback) callback(*this);
}

}  // namespace ui
