#pragma once
// A subscription request to the hosted mailing-list service. The service key is set once for
// all requests; the endpoint is the "mailingListEndpoint" setting (no address is built in). A
// request posts the key, the list id, the address and the welcome-mail flag as a form to the
// endpoint on a worker thread, reads the reply (a 2xx status whose body is not the service's
// error form, {"error": ...} or false, is success; anything else fails), and calls didSucceed or
// didFail on the main thread. A request that cannot be made (no key, no endpoint, an endpoint
// that is not https, an unusable address) fails without any network traffic. The callbacks
// never run inside subscribe(), and the request stays alive until they have run. The key is
// never logged.
//
//   auto request = std::make_shared<ui::MailingListClient>();
//   request->didSucceed = [](ui::MailingListClient&) { ... };
//   request->didFail = [](ui::MailingListClient& r) { ui::log(r.error); };
//   request->subscribe(address, listId, false);

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/HttpPost.h"

namespace ui {

class MailingListClient : public std::enable_shared_from_this<MailingListClient> {
  public:
    static constexpr double kTimeoutSeconds = 15;

    static void setServiceKey(const std::string& key);
    static std::optional<std::string> endpoint();

    // Each is given the finished request.
    std::function<void(MailingListClient& request)> didSucceed;
    std::function<void(MailingListClient& request)> didFail;
    // The whole exchange, connecting included, ends by then.
    double timeoutSeconds = kTimeoutSeconds;

    // One request at a time: a call while one is running is ignored. Hold the request in a
    // std::shared_ptr.
    void subscribe(const std::string& email, const std::string& listId, bool sendWelcome);

    bool isRunning() const { return running_; }
    // The outcome, for the callbacks.
    bool succeeded = false;
    long httpStatus = 0;
    std::string responseBody;
    std::string error;

    // One "@" with something on both sides, no white space or control characters.
    static bool isAcceptableAddress(const std::string& email);
    // Why a reply counts as a failure; nullopt for success.
    static std::optional<std::string> replyProblem(const HttpReply& reply);

  private:
    std::optional<std::string> requestProblem(const std::string& email, const std::string& listId) const;
    void finish(const HttpReply& reply, const std::optional<std::string>& problem);

    bool running_ = false;
};

using MailingListClientPtr = std::shared_ptr<MailingListClient>;

}  // namespace ui
