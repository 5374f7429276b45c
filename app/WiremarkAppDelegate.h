#pragma once
// The application delegate: it builds the window and the main view controller at launch, runs
// the launch steps, reacts to the application's life (activation, resigning, termination) and
// imports project files handed over at launch or while running.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/views/ApplicationDelegate.h"

namespace ui {
class MailingListClient;
class Window;
}  // namespace ui

namespace wm {

class Project;
class SingleInstance;
class WiremarkViewController;

class WiremarkAppDelegate : public ui::ApplicationDelegate,
                            public std::enable_shared_from_this<WiremarkAppDelegate> {
  public:
    WiremarkAppDelegate();
    ~WiremarkAppDelegate() override;

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<WiremarkViewController> viewController;
    std::optional<std::string> loadFileUrl;  // the file being imported while running
    // The newsletter sign-up made last; every request in flight is kept in signUps until its
    // own answer has come.
    std::shared_ptr<ui::MailingListClient> list;
    std::map<int, std::shared_ptr<ui::MailingListClient>> signUps;
    // The app home's lock; files a second start hands over arrive through it while running.
    std::shared_ptr<SingleInstance> singleInstance;
    // Named at launch after the first, which is the launch file: imported one after another.
    std::vector<std::string> filesOpenedAtLaunch;

    // The shared application's delegate when it is ours, else nullptr.
    static WiremarkAppDelegate* current();

    bool applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                  const ui::LaunchOptions& options) override;
    void applicationDidBecomeActive(ui::Application& application) override;
    void applicationWillResignActive(ui::Application& application) override;
    void applicationWillTerminate(ui::Application& application) override;
    bool applicationHandleOpenURL(ui::Application& application, const std::string& url) override;

    // What the main nib does: the window and the controller, woken with the delegate in place.
    void loadMainNib();
    void doAfterStart(const std::optional<std::string>& url);
    // At launch: imports the file when there is one and it is a sound project; otherwise (and
    // when the import fails) sets the crash flag and opens the saved project.
    void checkForProjectInOptions(const std::optional<std::string>& url);
    void loadProjectStart(const std::string& url);
    void loadProjectFinish(const std::string& animationID, bool finished, void* context);
    // Subscribes the address to the newsletter list of the settings ("mailingListKey",
    // "mailingListId"; the endpoint is the client's); without them the person is told and nothing
    // is sent.
    void signUp(const std::string& email, bool showActivity);
    void signupDidSucceed(ui::MailingListClient& request);
    void signupDidFail(ui::MailingListClient& request);

    // A file opened while the start-up restore or another import was under way.
    void openQueuedFile();

  private:
    std::shared_ptr<WiremarkAppDelegate> self() { return shared_from_this(); }
    void startAnalyticsSession() const;
    // The import core: a regular file of at most 50 MB holding a sound project, written under a
    // new id and made current. False, after the "Error" alert, for anything else.
    bool importProjectFile(const std::string& url);
    void openSavedProject(bool atLaunch);
    void ensureCurrentProject();
    void beginImportWhileRunning(const std::string& url);
    void releaseCurrentProjectViews();
    void saveForLeaving(bool alertOnFailure);

    std::optional<std::string> launchURL_;
    std::deque<std::string> queuedURLs_;
    bool importRunning_ = false;
    int nextSignUpId_ = 1;
    void signUpFinished(int requestId);
};

}  // namespace wm
