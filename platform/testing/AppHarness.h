#pragma once
// Boots the application headless for a test: a fresh app home (WIREMARK_HOME set to a new folder
// under /tmp), the main run loop on a virtual clock, a fresh Application. The destructor tears it
// all down (pending calls, the application and its delegate, screens, open animations, the
// folder) so that tests leave nothing behind for each other.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/RunLoop.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/testing/TouchDriver.h"
#include "platform/views/Application.h"
#include "platform/views/ApplicationDelegate.h"
#include "platform/views/Window.h"

namespace ui::testing {

class AppHarness {
  public:
    AppHarness();
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    void launch(std::shared_ptr<ApplicationDelegate> delegate, std::optional<std::string> launchFile = {});

    const std::string& home() const { return home_; }
    Application& app() const { return Application::shared(); }
    std::shared_ptr<Window> keyWindow() const { return app().keyWindow(); }

    void runFor(double seconds) { host_.runFor(seconds); }
    void runUntilIdle() { host_.runUntilIdle(); }

    // Types into the first responder: "\n" is the return key, "\b" deletes backward, anything
    // else goes in one character (UTF-8 sequence) at a time.
    void typeText(const std::string& text);

    TouchDriver touches;

  private:
    static void clearState();
    static void resetStorage();

    HeadlessHost host_;
    std::string home_;
    std::optional<std::string> oldHome_;
    bool wasVirtual_ = false;
};

}  // namespace ui::testing
