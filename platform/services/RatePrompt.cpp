/*
 * Launches and activations both go through notified, which counts the use in the user defaults and
 * then shows the alert if shouldPrompt agrees. The answer comes back through the delegate methods:
 * the click records the choice in the defaults, and the dismissal releases alert_, which until
 * then blocks a second prompt. appVersion must be set before the first notification, since the
 * stored version is compared with it.
 */
#include "platform/services/RatePrompt.h"

#include <chrono>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/storage/Settings.h"
#include "platform/storage/UserDefaults.h"
#include "platform/views/AlertView.h"

namespace ui {

namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;

// Keeps the shared prompt in a function static, so that resetShared can destroy it and the next
// shared call builds a new one.
std::unique_ptr<RatePrompt>& instance() {
    static std::unique_ptr<RatePrompt> prompt;
    return prompt;
}

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

RatePrompt& RatePrompt::shared() {
    auto& prompt = instance();
    if (!prompt) prompt = std::make_unique<RatePrompt>();
    return *prompt;
}

void RatePrompt::resetShared() { instance().reset(); }

RatePrompt::RatePrompt()
    : networkReachable([] { return Settings::value(kStorePageSetting).has_value(); }),
      openURL([](const std::string& url) { logf("RatePrompt: open the store page %@", url); }),
      now(systemNow) {}

RatePrompt::~RatePrompt() {
    if (!alert_) return;
    // The alert has this object as its delegate, so the link is cut before the dismissal to keep
    // it from calling back into an object being destroyed.
    alert_->delegate = nullptr;
    alert_->dismissWithClickedButtonIndex(-1, false);
}

UserDefaults& RatePrompt::store() const { return defaults ? *defaults : UserDefaults::standard(); }

void RatePrompt::appLaunched() { notified(); }

void RatePrompt::appEnteredForeground() { notified(); }

void RatePrompt::notified() {
    UserDefaults& d = store();
    double t = now();
    // A different version drops the old answers and restarts the count and the days; the notice
    // being handled then counts as use 1.
    if (d.stringForKey(kVersionKey) != appVersion) {
        d.setString(appVersion, kVersionKey);
        d.setDouble(t, kFirstUseDateKey);
        d.setInteger(0, kUseCountKey);
        d.setBool(false, kDeclinedKey);
        d.setBool(false, kRatedKey);
    }
    d.setInteger(d.integerForKey(kUseCountKey) + 1, kUseCountKey);
    d.synchronize();
    if (shouldPrompt()) showPrompt();
}

bool RatePrompt::shouldPrompt() {
    UserDefaults& d = store();
    if (alert_ || d.boolForKey(kDeclinedKey) || d.boolForKey(kRatedKey)) return false;
    // The count already includes the current notice, so 10 still refuses and the 11th can prompt.
    if (d.integerForKey(kUseCountKey) <= kNotificationsUntilPrompt) return false;
    // Five days are 432000 seconds, and exactly that many is still too soon.
    if (now() - d.doubleForKey(kFirstUseDateKey) <= kDaysUntilPrompt * kSecondsPerDay) return false;
    return networkReachable && networkReachable();
}

void RatePrompt::showPrompt() {
    // The click handler relies on these buttons answering as 0, 1 and 2 in the order given here.
    alert_ = std::make_shared<AlertView>(
        stringWithFormat("Rate %@", appName),
        stringWithFormat(
            "If you enjoy using %@, would you mind taking a moment to review it? Thanks for your "
            "support!",
            appName),
        static_cast<AlertViewDelegate*>(this), "No, Thanks",
        std::vector<std::string>{stringWithFormat("Review %@ %@", appName, appVersion), "Remind me later"});
    alert_->show();
}

void RatePrompt::alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) {
    (void)alertView;
    UserDefaults& d = store();
    switch (buttonIndex) {
        case kNoThanksIndex:
            d.setBool(true, kDeclinedKey);
            break;
        case kReviewIndex: {
            d.setBool(true, kRatedKey);
            auto url = Settings::value(kStorePageSetting);
            if (!url) {
                log("RatePrompt: no store page is set");
            } else if (openURL) {
                openURL(*url);
            }
            break;
        }
        case kRemindLaterIndex:
            // From zero it takes eleven more notices, and more than five days from now, before the
            // prompt can return.
            d.setInteger(0, kUseCountKey);
            d.setDouble(now(), kFirstUseDateKey);
            break;
        default:
            break;
    }
    d.synchronize();
}

void RatePrompt::alertViewDidDismissWithButtonIndex(AlertView* alertView, int buttonIndex) {
    (void)alertView, (void)buttonIndex;
    alert_.reset();
}

}  // namespace ui
