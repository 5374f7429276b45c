/*
 * Posts one form with libcurl and reports the outcome as an HttpReply: a status and body, or an
 * error text with status 0 and an empty body. send() asks refusalFor() first, then parses the
 * address once more and gives that parsed handle to libcurl, while collect() gathers the reply
 * straight into the HttpReply. The form text is expected to be encoded already, as formEncode()
 * returns it. Sends share nothing here but libcurl's global setup, which prepare() does once.
 */
#include "platform/services/HttpPost.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

#include "platform/base/StringUtil.h"
#include "platform/services/MimeEncoding.h"

namespace ui {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

std::optional<std::string> part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

std::string lowercase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// With no flags set, libcurl rejects an address that has no scheme, so such text gives a null
// handle and not a guess at http.
UrlHandle parse(const std::string& url) {
    UrlHandle handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return nullptr;
    return handle;
}

bool isLoopbackIPv4(const std::string& host) {
    auto parts = split(host, ".");
    if (parts.size() != 4 || parts[0] != "127") return false;
    for (const auto& p : parts) {
        if (p.empty() || p.size() > 3) return false;
        for (char c : p) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        if (std::stoi(p) > 255) return false;
    }
    return true;
}

// libcurl calls this for each piece of the body as it arrives. With 65,000 bytes held, a piece of
// 536 still fits the limit of 65,536, while one of 537 ends the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* userData) {
    auto* body = static_cast<std::string*>(userData);
    const std::size_t n = size * count;
    // Answering short makes libcurl stop with a write error.
    if (body->size() + n > HttpPost::kMaxReplyBytes) return 0;
    body->append(data, n);
    return n;
}

}  // namespace

// Compares text only and looks no name up. Both spellings of ::1 are listed because libcurl gives
// an IPv6 host in its brackets.
bool HttpPost::isLoopbackHost(const std::string& host) {
    const std::string h = lowercase(host);
    return h == "localhost" || h == "[::1]" || h == "::1" || isLoopbackIPv4(h);
}

std::optional<std::string> HttpPost::refusalFor(const std::string& url) {
    // The address is not repeated in the answers: it may carry more than it should.
    if (MimeEncoding::hasControlCharacters(url)) return "the address holds control characters";
    UrlHandle handle = parse(url);
    if (!handle) return "the address is not a web address";
    const std::string scheme = lowercase(part(handle.get(), CURLUPART_SCHEME).value_or(""));
    const std::string host = part(handle.get(), CURLUPART_HOST).value_or("");
    if (host.empty()) return "the address names no host";
    if (scheme == "https") return std::nullopt;
    if (scheme == "http" && isLoopbackHost(host)) return std::nullopt;
    return "the address is not an https:// address (plain http:// is only for this computer)";
}

// A field named "a b" with the value "1&2" becomes a+b=1%262: the byte 0x26 splits into the digits
// 2 and 6.
std::string HttpPost::formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto encode = [](const std::string& s) {
        std::string out;
        for (char ch : s) {
            const auto c = static_cast<unsigned char>(ch);
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out += ch;
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        return out;
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name and value adds "=", so an empty body means that no field
        // came before.
        if (!body.empty()) body += '&';
        body += encode(name) + "=" + encode(value);
    }
    return body;
}

void HttpPost::prepare() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpReply HttpPost::send(const std::string& url, const std::string& formBody, double timeoutSeconds) {
    HttpReply reply;
    if (auto refusal = refusalFor(url)) {
        reply.error = *refusal;
        return reply;
    }
    // Declared before the easy handle and so destroyed after it, because the easy handle refers to
    // it during the transfer.
    UrlHandle parsed = parse(url);
    EasyHandle curl(curl_easy_init());
    if (!parsed || !curl) {
        reply.error = "the network library could not be set up";
        return reply;
    }
    const bool loopback = isLoopbackHost(part(parsed.get(), CURLUPART_HOST).value_or(""));
    char errorText[CURL_ERROR_SIZE] = {};
    // 2.5 seconds become 2500. Less than a millisecond becomes 0, which libcurl takes as no limit
    // on the exchange, so callers must pass at least 0.001.
    const long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    CURL* c = curl.get();
    // The parsed handle itself, so that what is fetched is exactly what was checked.
    curl_easy_setopt(c, CURLOPT_CURLU, parsed.get());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // This computer is never reached through a proxy.
    if (loopback) curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Wiremark");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps only this pointer, so formBody must stay alive and unchanged until
    // curl_easy_perform() returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, formBody.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(formBody.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        // A write error comes from collect() refusing a piece. For other failures libcurl may
        // leave errorText empty, hence the general text as a fallback.
        reply.error = result == CURLE_WRITE_ERROR ? "the reply was too large"
                                                  : (errorText[0] ? errorText : curl_easy_strerror(result));
        reply.body.clear();
        return reply;
    }
    // A 404, a 500 or a redirect also gets here with an empty error, so callers must check the
    // status too.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

}  // namespace ui
