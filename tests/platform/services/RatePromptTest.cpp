/*
 * Checks when the rating prompt appears and what each answer leads to, on a clock that moves with
 * the harness's loop so that days pass without waiting. Launches and returns to the foreground
 * both count as notices, and the prompt asks after more than ten of them, more than five days
 * after the first, while the network is reachable. Counts and answers live in the user defaults,
 * so a test that calls resetShared() sets up the new prompt's hooks again and decides for itself
 * whether the stored counts stay.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/RunLoop.h"
#include "platform/services/RatePrompt.h"
#include "platform/storage/Settings.h"
#include "platform/storage/UserDefaults.h"
#include "platform/testing/AppHarness.h"
#include "platform/testing/Dialogs.h"
#include "platform/views/AlertView.h"
#include "platform/views/Window.h"

using ui::RatePrompt;

namespace {

constexpr double kDay = 24 * 60 * 60;
// The loop's time is added to this. That time is still 0 at the first notice, which is why the
// stored first-use date can be compared with this exact value.
constexpr double kEpoch = 1.7e9;  // a day in 2023

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
        // Copied into a string at once, because the pointer from getenv() may not survive the
        // setenv() below.
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        setenv(name_.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

  private:
    std::string name_;
    // Empty optional when the variable did not exist, which is not the same as an empty value: the
    // destructor then removes it.
    std::optional<std::string> old_;
};

class RatePromptTest : public ::testing::Test {
  protected:
    // Has to be declared before config, whose initialiser asks it for the home folder.
    ui::testing::AppHarness harness;
    // No settings file of the machine's may leak in.
    ScopedEnv config{"XDG_CONFIG_HOME", harness.home() + "/config"};
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    RatePrompt& prompt = RatePrompt::shared();
    std::vector<std::string> opened;
    bool reachable = true;

    void SetUp() override {
        ui::Settings::reset();
        window->makeKeyAndVisible();
        prompt.appName = "Wiremark";
        prompt.appVersion = "1.3";
        prompt.now = [] { return kEpoch + ui::RunLoop::main().now(); };
        // Reads the fixture's flag at each call, so a test can change the network state later.
        prompt.networkReachable = [this] { return reachable; };
        prompt.openURL = [this](const std::string& url) { opened.push_back(url); };
    }
    void TearDown() override { ui::Settings::reset(); }

    // `count` notices, the last one `days` after the first.
    void notify(int count, double days) {
        for (int i = 0; i < count; ++i) {
            // All notices but the last come at the same moment. With a count of 1 the wait comes
            // before the only notice, so notify(1, 0) adds one notice and no time.
            if (i == count - 1) harness.runFor(days * kDay);
            prompt.appEnteredForeground();
        }
    }
    // The first half is needed: with no alert on screen and none from the prompt, two null
    // pointers would compare equal.
    bool prompted() const {
        return ui::testing::visibleAlert() && ui::testing::visibleAlert() == prompt.alert();
    }
    ui::UserDefaults& defaults() { return ui::UserDefaults::standard(); }
};

}  // namespace

TEST_F(RatePromptTest, AsksAfterMoreThanTenNoticesAndFiveDaysWhileReachable) {
    struct Case {
        int notices;
        double days;
        bool reachable;
        bool asks;
    };
    // Both limits are strict: 10 notices are too few even after 30 days, and 11 notices ask at
    // 5.01 days but not at exactly 5.
    const Case cases[] = {
        {10, 30, true, false},  {11, 5, true, false}, {11, 5.01, true, true},
        {11, 30, false, false}, {25, 1, true, false}, {40, 6, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.notices << " notices over " << c.days << " days"
                                        << (c.reachable ? "" : ", offline"));
        ui::AlertView::discardAll();
        RatePrompt::resetShared();
        // Without a stored version the prompt counts from nothing, as it does for a new version.
        // Otherwise the notices of the row before would be added and the count check at the end of
        // the loop would fail.
        defaults().removeObjectForKey(RatePrompt::kVersionKey);
        RatePrompt& fresh = RatePrompt::shared();
        fresh.appName = "Wiremark";
        fresh.appVersion = "1.3";
        fresh.now = [] { return kEpoch + ui::RunLoop::main().now(); };
        reachable = c.reachable;
        fresh.networkReachable = [this] { return reachable; };
        for (int i = 0; i < c.notices; ++i) {
            if (i == c.notices - 1) harness.runFor(c.days * kDay);
            fresh.appLaunched();
        }
        EXPECT_EQ(fresh.alert() != nullptr, c.asks);
        EXPECT_EQ(defaults().integerForKey(RatePrompt::kUseCountKey), c.notices);
    }
}

TEST_F(RatePromptTest, ThePromptAndItsAnswers) {
    ScopedEnv store(ui::Settings::environmentName(RatePrompt::kStorePageSetting),
                    "https://store.example/wiremark");
    notify(11, 6);
    ASSERT_TRUE(prompted());
    auto alert = prompt.alert();
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "No, Thanks");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Review Wiremark 1.3");
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "Remind me later");
    prompt.appEnteredForeground();  // asks once at a time
    EXPECT_EQ(ui::testing::visibleAlerts().size(), 1u);

    // Remind me later: the wait starts again.
    ASSERT_TRUE(ui::testing::answerAlert(RatePrompt::kRemindLaterIndex));
    EXPECT_EQ(prompt.alert(), nullptr);
    // Six days are already enough, so only the missing eleventh notice holds the prompt back, and
    // notify(1, 0) supplies it without more time.
    notify(10, 6);
    EXPECT_FALSE(prompted());  // 10 notices since the answer
    notify(1, 0);
    ASSERT_TRUE(prompted());

    // Review: the store page opens and this version never asks again.
    ASSERT_TRUE(ui::testing::answerAlert(RatePrompt::kReviewIndex));
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/wiremark"});
    EXPECT_TRUE(defaults().boolForKey(RatePrompt::kRatedKey));
    notify(30, 30);
    EXPECT_FALSE(prompted());

    // A new version counts afresh.
    prompt.appVersion = "1.4";
    // The rated mark left by 1.3 would keep the prompt silent here if it were not dropped along
    // with the old counts.
    notify(11, 6);
    ASSERT_TRUE(prompted());
    ASSERT_TRUE(ui::testing::answerAlert(RatePrompt::kNoThanksIndex));
    EXPECT_TRUE(defaults().boolForKey(RatePrompt::kDeclinedKey));
    notify(30, 30);
    EXPECT_FALSE(prompted());
    // Still only the address opened by the review answer; declining opens nothing.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RatePromptTest, CountsLiveInTheUserDefaults) {
    notify(6, 3);
    // Written out first, because the next line drops the defaults held in memory.
    ASSERT_TRUE(defaults().synchronize());
    ui::UserDefaults::resetStandard();  // as a new launch would read them
    RatePrompt::resetShared();
    RatePrompt& again = RatePrompt::shared();
    again.appName = "Wiremark";
    again.appVersion = "1.3";
    again.now = [] { return kEpoch + ui::RunLoop::main().now(); };
    again.networkReachable = [] { return true; };
    EXPECT_EQ(defaults().integerForKey(RatePrompt::kUseCountKey), 6);
    EXPECT_DOUBLE_EQ(defaults().doubleForKey(RatePrompt::kFirstUseDateKey), kEpoch);
    for (int i = 0; i < 4; ++i) again.appLaunched();
    EXPECT_EQ(again.alert(), nullptr);  // 10 notices
    // Three days passed before the restart and 2.5 after it, so 5.5 days have gone since the
    // stored first date. Neither stretch is enough alone, so the prompt can only appear if the
    // date was read back.
    harness.runFor(2.5 * kDay);
    again.appLaunched();
    EXPECT_NE(again.alert(), nullptr);
}

// The count and the days are both met by the twelfth launch, which leaves the missing store page
// as the reason for silence.
TEST_F(RatePromptTest, WithoutAStorePageTheDefaultNeverAsks) {
    RatePrompt::resetShared();
    RatePrompt& plain = RatePrompt::shared();
    plain.appName = "Wiremark";
    plain.now = [] { return kEpoch + ui::RunLoop::main().now(); };
    for (int i = 0; i < 11; ++i) plain.appLaunched();
    harness.runFor(6 * kDay);
    plain.appLaunched();
    EXPECT_EQ(plain.alert(), nullptr);

    // Set while the same prompt is in use, so the store page has to be looked up again at the next
    // launch and not remembered as missing.
    ScopedEnv store(ui::Settings::environmentName(RatePrompt::kStorePageSetting), "https://store.example/w");
    plain.appLaunched();
    EXPECT_NE(plain.alert(), nullptr);
}
