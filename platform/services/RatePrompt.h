#pragma once
// Asks for a store review after repeated use. The application notifies it at launch and at each
// activation; once it has been notified more than 10 times and more than 5 days have passed since
// the first notice of the current version, and while the network is reachable, it shows an
// alert: "No, Thanks" (never again for this version), "Review <name> <version>" (opens the store
// page, the "storeURL" setting, and never asks again for this version) and "Remind me later"
// (the count and the days start again). Its counts live in the user defaults; a new version
// starts them afresh.

#include <functional>
#include <memory>
#include <string>

#include "platform/views/AlertViewDelegate.h"

namespace ui {

class AlertView;
class UserDefaults;

class RatePrompt : private AlertViewDelegate {
  public:
    static constexpr int kNotificationsUntilPrompt = 10;  // more than this many
    static constexpr double kDaysUntilPrompt = 5;         // more than this many
    static constexpr const char* kStorePageSetting = "storeURL";

    static constexpr const char* kVersionKey = "ratePromptVersion";
    static constexpr const char* kFirstUseDateKey = "ratePromptFirstUseDate";
    static constexpr const char* kUseCountKey = "ratePromptUseCount";
    static constexpr const char* kDeclinedKey = "ratePromptDeclinedToRate";
    static constexpr const char* kRatedKey = "ratePromptRatedCurrentVersion";

    // Answer indexes of the prompt.
    static constexpr int kNoThanksIndex = 0;
    static constexpr int kReviewIndex = 1;
    static constexpr int kRemindLaterIndex = 2;

    static RatePrompt& shared();
    static void resetShared();

    RatePrompt();
    ~RatePrompt() override;
    RatePrompt(const RatePrompt&) = delete;
    RatePrompt& operator=(const RatePrompt&) = delete;

    // What the prompt names; the application sets them.
    std::string appName;
    std::string appVersion;
    // Whether the store can be reached now; by default, whether a store page is set at all.
    std::function<bool()> networkReachable;
    // Opens the store page; by default it is only logged (nothing is fetched).
    std::function<void(const std::string& url)> openURL;
    // Seconds since 1970; by default the system's clock.
    std::function<double()> now;
    // nullptr: the standard user defaults.
    UserDefaults* defaults = nullptr;

    void appLaunched();
    void appEnteredForeground();

    // The prompt on screen or waiting to show, else nullptr.
    std::shared_ptr<AlertView> alert() const { return alert_; }

  private:
    UserDefaults& store() const;
    void notified();
    bool shouldPrompt();
    void showPrompt();
    void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) override;
    void alertViewDidDismissWithButtonIndex(AlertView* alertView, int buttonIndex) override;

    std::shared_ptr<AlertView> alert_;
};

}  // namespace ui
