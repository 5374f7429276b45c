// The newsletter screen as a person uses it, from the tools panel: the bundled page, an empty
// address, a sign-up by the button or by Return against a loopback server that accepts, refuses
// or hangs up, the screen closed before the answer, two sign-ups in flight, and a computer where
// the sign-up is not set up. The waits are for the answer, bounded, never for a length of time.

#include <cstdlib>
#include <string>
#include <vector>

#include "panels/SplashScreenViewController.h"
#include "panels/ToolsViewController.h"
#include "platform/services/MailingListClient.h"
#include "platform/testing/ServiceAnswers.h"
#include "platform/views/TextField.h"
#include "platform/views/WebView.h"
#include "tests/app/PageEditingFixture.h"
#include "tests/platform/services/LoopbackHttpServer.h"

namespace wm::testing {
namespace {

const char* const kSuccess = "Congratulations! You will be receiving a confirmation email soon.";
const char* const kRejected =
    "Sorry, your sign-up could not be completed. Please check the address and try again.";
const char* const kUnreachable =
    "Sorry, we couldn't reach our mail servers. Please check your internet connection and try again.";

class NewsletterTest : public PageEditingFixture {
  protected:
    void TearDown() override {
        for (const auto& name : set_) unsetenv(name.c_str());
        ui::MailingListClient::setServiceKey("");
        PageEditingFixture::TearDown();
    }
    void setSetting(const std::string& key, const std::string& value) {
        const std::string name = ui::Settings::environmentName(key);
        setenv(name.c_str(), value.c_str(), 1);
        set_.push_back(name);
        ui::Settings::reset();
    }
    void setUpService(const LoopbackHttpServer& server) {
        setSetting("mailingListKey", "0123456789abcdef0123456789abcdef-us1");
        setSetting("mailingListId", "a1b2c3d4e5");
        setSetting("mailingListEndpoint", server.url());
    }
    std::shared_ptr<SplashScreenViewController> open() {
        tapItem(vc().toolsButton);
        tapView(*vc().toolsOptionsVC->registerButton);
        runFor(0.5);
        return std::dynamic_pointer_cast<SplashScreenViewController>(vc().modalViewController());
    }
    void enter(SplashScreenViewController& splash, const std::string& address) {
        tapView(*splash.emailTextField);
        typeText(address);
    }
    // Waits for the answers of every sign-up in flight.
    bool answered() {
        return ui::testing::runUntil([this] { return delegate->signUps.empty(); }, 120);
    }
    std::vector<ModelAlert> signUpAlerts() const {
        std::vector<ModelAlert> out;
        for (const auto& a : raisedAlerts())
            if (a.title == "Sign up") out.push_back(a);
        return out;
    }

  private:
    std::vector<std::string> set_;
};

TEST_F(NewsletterTest, TheScreenShowsOnlyTheBundledPageAndMarksTheVersionSeen) {
    state().hasSeenSplashForVersion.reset();
    auto splash = open();
    ASSERT_TRUE(splash);
    EXPECT_EQ(state().hasSeenSplashForVersion, std::optional<std::string>("v1.3"));
    EXPECT_TRUE(splash->webView->lastLoadedURL().ends_with("/splashScreen.html"));
    EXPECT_NE(splash->webView->displayedText().find("Welcome to Wiremark 1.3"), std::string::npos);
    tapView(*splash->closeButton);
    runFor(0.5);
    EXPECT_EQ(vc().modalViewController(), nullptr);
}

TEST_F(NewsletterTest, EachAnswerOfTheServiceIsToldAsItIs) {
    struct Case {
        const char* what;
        LoopbackHttpServer::Reply reply;
        const char* message;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"accepted", {200, "true"}, kSuccess, "Thanks!"},
        {"refused", {200, "{\"error\":\"Invalid email address\",\"code\":502}"}, kRejected, "Ok"},
        {"server error", {500, "oops"}, kRejected, "Ok"},
        {"hung up", {0, "", true}, kUnreachable, "Ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server({c.reply});
        setUpService(server);
        auto splash = open();
        ASSERT_TRUE(splash);
        clearRaisedAlerts();
        enter(*splash, "j@x");
        tapView(*splash->registerButton);
        EXPECT_TRUE(app().networkActivityIndicatorVisible);
        ASSERT_TRUE(answered());
        EXPECT_EQ(signUpAlerts(), (std::vector<ModelAlert>{{"Sign up", c.message, c.button}}));
        EXPECT_FALSE(app().networkActivityIndicatorVisible);
        EXPECT_EQ(delegate->list, nullptr);
        EXPECT_FALSE(state().didRegister);
        ASSERT_EQ(server.requests().size(), 1u);
        // The address travels in the form body, never in the address.
        EXPECT_EQ(server.requests()[0].head.find("j%40x"), std::string::npos);
        EXPECT_NE(server.requests()[0].body.find("j%40x"), std::string::npos);
        while (ui::testing::visibleAlert()) ui::testing::answerAlert(0);
        tapView(*splash->closeButton);
        runFor(0.5);
    }
}

TEST_F(NewsletterTest, ReturnSignsUpWithoutTheIndicatorAndTheAnswerOutlivesTheScreen) {
    LoopbackHttpServer server({{200, "true", false, 0.3}, {200, "true"}});
    setUpService(server);
    auto splash = open();
    ASSERT_TRUE(splash);
    clearRaisedAlerts();
    enter(*splash, "first@example.com");
    typeText("\n");
    EXPECT_FALSE(app().networkActivityIndicatorVisible);
    // A second sign-up while the first is in flight; both answers come, each once.
    tapView(*splash->registerButton);
    EXPECT_EQ(delegate->signUps.size(), 2u);
    tapView(*splash->closeButton);
    runFor(0.5);
    EXPECT_EQ(vc().modalViewController(), nullptr);
    ASSERT_TRUE(answered());
    EXPECT_EQ(signUpAlerts(),
              (std::vector<ModelAlert>{{"Sign up", kSuccess, "Thanks!"}, {"Sign up", kSuccess, "Thanks!"}}));
    EXPECT_FALSE(app().networkActivityIndicatorVisible);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(NewsletterTest, AnEmptyAddressOrAMissingSetUpSendsNothing) {
    LoopbackHttpServer server({{200, "true"}});
    auto splash = open();
    ASSERT_TRUE(splash);
    clearRaisedAlerts();
    tapView(*splash->registerButton);
    EXPECT_EQ(signUpAlerts(),
              (std::vector<ModelAlert>{{"Sign up", "Please enter a valid email address.", "Ok"}}));
    ui::testing::answerAlert(0);
    // Without the service's settings nothing goes out.
    clearRaisedAlerts();
    enter(*splash, "jane@example.com");
    tapView(*splash->registerButton);
    ASSERT_EQ(signUpAlerts().size(), 1u);
    EXPECT_EQ(signUpAlerts()[0].message, "The newsletter sign-up is not set up on this computer.");
    EXPECT_TRUE(delegate->signUps.empty());
    EXPECT_FALSE(app().networkActivityIndicatorVisible);
    ui::testing::answerAlert(0);
    // With them, an address the service could never take is refused here, not sent.
    setUpService(server);
    clearRaisedAlerts();
    tapView(*splash->emailTextField);
    typeText(std::string(16, '\b') + "j");
    tapView(*splash->registerButton);
    EXPECT_EQ(signUpAlerts(),
              (std::vector<ModelAlert>{{"Sign up", "Please enter a valid email address.", "Ok"}}));
    EXPECT_TRUE(delegate->signUps.empty());
    EXPECT_EQ(server.answered(), 0);
}

}  // namespace
}  // namespace wm::testing
