#pragma once
// One HTTP POST of a form, with libcurl, for the services that talk to a web service. Only
// https:// addresses are used, except plain http:// to this computer (127.0.0.0/8, ::1,
// localhost); certificates are always checked, redirects are not followed, the whole exchange
// has a time limit and the reply a size limit. send() blocks: call it on a worker thread.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

struct HttpReply {
    long status = 0;  // 0 when no reply came
    std::string body;
    std::string error;  // why no reply came; empty when one did
};

class HttpPost {
  public:
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    // Why url may not be used, or nullopt when it may.
    static std::optional<std::string> refusalFor(const std::string& url);
    static bool isLoopbackHost(const std::string& host);
    // application/x-www-form-urlencoded.
    static std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

    // Sets up libcurl; call once on the main thread before the first send.
    static void prepare();
    static HttpReply send(const std::string& url, const std::string& formBody, double timeoutSeconds);
};

}  // namespace ui
