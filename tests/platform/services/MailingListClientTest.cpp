/*
 * Drives MailingListClient against a loopback HTTP server, and checks HttpPost's address check and
 * form encoding on their own. The fixture sets the service key and gathers log lines, request()
 * builds a client whose callbacks write into an Outcome, and delivered() turns the main loop until
 * one of them has run. Most client tests follow one order: point the endpoint at a server, start a
 * subscription, run the loop, then read the Outcome and what the server received. The callbacks
 * hold the Outcome by reference, so it has to outlive the request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/StringUtil.h"
#include "platform/services/HttpPost.h"
#include "platform/services/MailingListClient.h"
#include "platform/testing/AppHarness.h"
#include "platform/testing/ServiceAnswers.h"
#include "tests/platform/services/LoopbackHttpServer.h"
#include "tests/platform/storage/ScopedEnvironment.h"

using ui::MailingListClient;

namespace {

// The log lines and the error text are searched for this whole string, so it has to be long enough
// not to turn up there by chance.
const std::string kKey = "0123456789abcdef0123456789abcdef-us1";
const std::string kList = "a1b2c3d4e5";

// What one request's callbacks saw.
struct Outcome {
    int successes = 0;
    int failures = 0;
    // Only ever ANDed, so one callback on another thread leaves it false for good. It is also true
    // when no callback ran, so it means something only once done() holds.
    bool onMainThread = true;
    std::string error;
    long status = 0;
    std::string body;
    // True after either callback. The counts are kept apart so that a second callback, or one of
    // each kind, still fails the checks for exactly 1 and 0.
    bool done() const { return successes + failures > 0; }
};

class MailingListClientTest : public ::testing::Test {
  protected:
    // The key and the log sink are set through calls that belong to no client, so they would
    // outlast the test if TearDown did not replace them.
    void SetUp() override {
        MailingListClient::setServiceKey(kKey);
        ui::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    // The sink captures this fixture, so it is replaced before the fixture goes away; a line
    // logged later would otherwise be pushed into a destroyed vector.
    void TearDown() override {
        ui::setLogSink({});
        MailingListClient::setServiceKey("");
    }

    // Call it on the main thread, since the thread id taken here is what the callbacks are
    // compared with. Both callbacks get the client as a parameter and do not capture r: a client
    // holding a shared_ptr to itself in its own callbacks would never be freed, and the lifetime
    // test would fail.
    std::shared_ptr<MailingListClient> request(Outcome& outcome) {
        auto r = std::make_shared<MailingListClient>();
        const auto main = std::this_thread::get_id();
        auto note = [&outcome, main](MailingListClient& finished, bool success) {
            (success ? outcome.successes : outcome.failures)++;
            outcome.onMainThread = outcome.onMainThread && std::this_thread::get_id() == main;
            outcome.error = finished.error;
            outcome.status = finished.httpStatus;
            outcome.body = finished.responseBody;
        };
        r->didSucceed = [note](MailingListClient& f) { note(f, true); };
        r->didFail = [note](MailingListClient& f) { note(f, false); };
        return r;
    }

    // The optional lets a test ask for no endpoint at all. A later call replaces the earlier
    // value, which the table tests rely on for each row.
    void useEndpoint(const std::optional<std::string>& url) {
        env.set("WIREMARK_MAILING_LIST_ENDPOINT", url);
    }

    // Searches the lines gathered since SetUp, so inside a loop each call covers the earlier cases
    // as well.
    void expectKeyNeverLogged(const Outcome& outcome) const {
        for (const auto& line : logged) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(outcome.error.find(kKey), std::string::npos);
    }

    // Declared first, so it is built before the environment is changed and destroyed after the
    // other members.
    ui::testing::AppHarness harness;
    ScopedEnvironment env;
    std::vector<std::string> logged;
};

// Runs the main loop until the request's callbacks ran, with room for a busy machine.
bool delivered(const Outcome& outcome) {
    // The 120 is a ceiling, not a wait. Callers assert on the result, so a request that never ends
    // stops the test before it reads an empty Outcome.
    return ui::testing::runUntil([&] { return outcome.done(); }, 120);
}

// The value of one field of a form body.
std::string formField(const std::string& body, const std::string& name) {
    // Gives the value still percent-encoded, so expectations are written that way too. Looking for
    // the name with its equals sign keeps "id" from matching a field such as "idx=1"; if a name is
    // repeated, the first one wins.
    for (const auto& pair : ui::split(body, "&")) {
        if (ui::hasPrefix(pair, name + "=")) return pair.substr(name.size() + 1);
    }
    return "<missing>";
}

}  // namespace

TEST_F(MailingListClientTest, SubscribesWithAFormPostAndHearsSuccessOnTheMainThreadAfterTheLoopRuns) {
    LoopbackHttpServer server({{200, "true"}});
    useEndpoint(server.url());
    Outcome outcome;
    // The shared_ptr from request() is gone at the end of this statement, so the client has to
    // keep itself alive until a callback has run.
    request(outcome)->subscribe("jane+news@example.com", kList, false);
    // The reply has gone out, but only running the main loop delivers it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (server.answered() == 0 && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    // The wait above yields instead of running the loop, because running it would deliver the
    // callback and spoil the next check. If the time runs out, it shows here as a count of 0.
    ASSERT_EQ(server.answered(), 1);
    EXPECT_FALSE(outcome.done());
    ASSERT_TRUE(delivered(outcome));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.body, "true");
    EXPECT_EQ(outcome.error, "");

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(ui::hasPrefix(requests[0].head, "POST /subscribe HTTP/1.1\r\n")) << requests[0].head;
    EXPECT_NE(requests[0].head.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    const std::string& body = requests[0].body;
    EXPECT_EQ(formField(body, "apikey"), "0123456789abcdef0123456789abcdef-us1");
    EXPECT_EQ(formField(body, "id"), kList);
    // In a form body a bare plus means a space, so the plus in the address has to arrive as %2B.
    EXPECT_EQ(formField(body, "email_address"), "jane%2Bnews%40example.com");
    EXPECT_EQ(formField(body, "send_welcome"), "false");
    // The four fields checked above and nothing else.
    EXPECT_EQ(ui::split(body, "&").size(), 4u) << body;
    expectKeyNeverLogged(outcome);
}

// An HTTP status of 200 is not enough for success: an error object or a plain false in the body
// must still end in didFail, and a 302 counts as a failure like 404 or 500.
TEST_F(MailingListClientTest, EveryKindOfBadReplyIsAFailure) {
    struct Case {
        LoopbackHttpServer::Reply reply;
        std::string errorMentions;
    };
    // The two error objects differ in member order and white space, and one carries a code of 200
    // itself, so neither the layout nor that code may decide the outcome. The last row expects the
    // same text as a refused connection.
    const std::vector<Case> cases = {
        {{500, "{\"error\":\"internal\"}"}, "status 500"},
        {{404, "not here"}, "status 404"},
        {{302, ""}, "status 302"},
        {{200, "{\"error\":\"Invalid MailChimp List ID: x\",\"code\":200}"}, "Invalid MailChimp List ID: x"},
        {{200, " {\"code\": 104, \"error\" : \"Invalid API Key\"} "}, "Invalid API Key"},
        {{200, "false"}, "refused"},
        {{200, "", true}, "could not be reached"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        LoopbackHttpServer server({cases[i].reply});
        useEndpoint(server.url());
        Outcome outcome;
        request(outcome)->subscribe("jane@example.com", kList, false);
        ASSERT_TRUE(delivered(outcome)) << i;
        EXPECT_EQ(outcome.failures, 1) << i;
        EXPECT_EQ(outcome.successes, 0) << i;
        EXPECT_TRUE(outcome.onMainThread) << i;
        EXPECT_NE(outcome.error.find(cases[i].errorMentions), std::string::npos)
            << i << ": " << outcome.error;
        // One request for each case: a failure must not be tried again.
        EXPECT_EQ(server.requests().size(), 1u) << i;
        expectKeyNeverLogged(outcome);
    }
}

// No server is started, so there is no HTTP status to report and the error has to come from the
// failed connection.
TEST_F(MailingListClientTest, ARefusedConnectionIsAFailure) {
    useEndpoint("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/subscribe");
    Outcome outcome;
    request(outcome)->subscribe("jane@example.com", kList, false);
    ASSERT_TRUE(delivered(outcome));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_NE(outcome.error.find("could not be reached"), std::string::npos) << outcome.error;
    expectKeyNeverLogged(outcome);
}

TEST_F(MailingListClientTest, ASlowServiceTimesOut) {
    // The reply would come long after the request gave up.
    LoopbackHttpServer server({{200, "true", false, 600}}, 600);
    useEndpoint(server.url());
    Outcome outcome;
    // Kept in a variable because the timeout has to be set before subscribe() starts the request.
    // The limits are ordered on purpose: 0.5 for the request, 120 for delivered() and 600 for the
    // reply, so without a working timeout delivered() runs out first and the test fails.
    auto r = request(outcome);
    r->timeoutSeconds = 0.5;
    r->subscribe("jane@example.com", kList, false);
    ASSERT_TRUE(delivered(outcome));
    EXPECT_EQ(server.answered(), 0) << "ended by the timeout, not by the reply";
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_NE(outcome.error.find("could not be reached"), std::string::npos) << outcome.error;
}

TEST_F(MailingListClientTest, WhatCannotBeSentSafelyFailsAtOnceWithoutTraffic) {
    LoopbackHttpServer server({{200, "true"}}, 3);
    struct Case {
        std::string key;
        std::optional<std::string> endpoint;
        std::string list;
        std::string email;
        std::string errorMentions;
    };
    const std::string live = server.url();
    // Each row departs from a working set in one value, so it can only fail for that reason. The
    // host 127.0.0.1.example.invalid begins like the loopback address but is another machine,
    // which a comparison of prefixes would let through; the line breaks in the endpoint and in the
    // last email would otherwise start a new header line.
    const std::vector<Case> cases = {
        {"", live, kList, "jane@example.com", "key is not set"},
        {kKey, std::nullopt, kList, "jane@example.com", "endpoint is not set"},
        {kKey, "http://example.invalid/subscribe", kList, "jane@example.com", "https"},
        {kKey, "http://10.0.0.1:" + std::to_string(server.port) + "/", kList, "jane@example.com", "https"},
        {kKey, "http://127.0.0.1.example.invalid/", kList, "jane@example.com", "https"},
        {kKey, "ftp://127.0.0.1/subscribe", kList, "jane@example.com", "https"},
        {kKey, "not an address", kList, "jane@example.com", "not a web address"},
        {kKey, live + "\r\nX: 1", kList, "jane@example.com", "control"},
        {kKey, live, "  ", "jane@example.com", "list"},
        {kKey, live, kList, "", "address"},
        {kKey, live, kList, "j", "address"},
        {kKey, live, kList, "jane@", "address"},
        {kKey, live, kList, "@example.com", "address"},
        {kKey, live, kList, "jane@ex@ample.com", "address"},
        {kKey, live, kList, "jane doe@example.com", "address"},
        {kKey, live, kList, "jane@example.com\r\nBcc: x@y", "address"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Set again for every row, since the first two rows take the key and the endpoint away.
        MailingListClient::setServiceKey(cases[i].key);
        useEndpoint(cases[i].endpoint);
        Outcome outcome;
        request(outcome)->subscribe(cases[i].email, cases[i].list, false);
        EXPECT_FALSE(outcome.done()) << i << ": never inside the call";
        // One turn of the (virtual) loop, no waiting: nothing went to a worker.
        harness.runFor(0);
        EXPECT_EQ(outcome.failures, 1) << i;
        EXPECT_NE(outcome.error.find(cases[i].errorMentions), std::string::npos)
            << i << ": " << outcome.error;
    }
    EXPECT_TRUE(server.requests().empty());
}

// Only a weak_ptr outlives the inner block, so a client that is still alive afterwards must be
// held by its own running request. Two replies are ready, so a second subscription that was sent
// would succeed and be counted.
TEST_F(MailingListClientTest, TheRequestLivesUntilItsOutcomeAndRunsOneSubscriptionAtATime) {
    LoopbackHttpServer server({{200, "true"}, {200, "true"}});
    useEndpoint(server.url());
    Outcome outcome;
    std::weak_ptr<MailingListClient> watch;
    {
        auto r = request(outcome);
        watch = r;
        r->subscribe("jane@example.com", kList, false);
        // Dropped because the first is still running: it causes no request and no callback, and
        // the address that arrives is jane's.
        r->subscribe("john@example.com", kList, false);
        EXPECT_TRUE(r->isRunning());
    }
    EXPECT_FALSE(watch.expired());
    ASSERT_TRUE(delivered(outcome));
    EXPECT_EQ(outcome.successes, 1);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(formField(server.requests()[0].body, "email_address"), "jane%40example.com");
    // The client is still alive while its callback runs, so one more turn of the loop lets the
    // last reference go before expired() is read.
    ui::RunLoop::main().runFor(0);
    EXPECT_TRUE(watch.expired());
}

TEST(HttpPostTest, OnlyHttpsOrPlainHttpToThisComputerIsAccepted) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://us1.api.example.com/1.3/?method=listSubscribe", true},
        {"HTTPS://example.com/", true},
        {"http://127.0.0.1:8080/subscribe", true},
        {"http://127.255.0.9/", true},
        {"http://localhost:9/x", true},
        {"http://[::1]:8080/", true},
        {"http://example.invalid", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"https://", false},
        {"https://example.com/\nHost: other", false},
    };
    for (const auto& [url, accepted] : cases) {
        EXPECT_EQ(!ui::HttpPost::refusalFor(url).has_value(), accepted) << url;
    }
}

// A space becomes a plus, so a real plus has to become %2B. Ü is the two bytes C3 9C in UTF-8 and
// each is encoded by itself, while ~ . _ and - stay as they are. No fields give an empty body.
TEST(HttpPostTest, FormFieldsAreUrlEncoded) {
    EXPECT_EQ(ui::HttpPost::formEncode({{"a b", "c&d=e"}, {"email", "jane+x@example.com"}, {"u", "Ü~._-"}}),
              "a+b=c%26d%3De&email=jane%2Bx%40example.com&u=%C3%9C~._-");
    EXPECT_EQ(ui::HttpPost::formEncode({}), "");
}
