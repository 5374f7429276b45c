#pragma once
// Runs the application without a window: launch, run the main run loop for a while, terminate.
// Tests (through ui::testing::AppHarness) and runs without a display use it.

#include <memory>
#include <optional>
#include <string>

namespace ui {

class ApplicationDelegate;

class HeadlessHost {
  public:
    // Launches the shared application; launchFile is a path or a file URL handed over at launch.
    void launch(std::shared_ptr<ApplicationDelegate> delegate, std::optional<std::string> launchFile = {});
    void runFor(double seconds);
    void runUntilIdle();
    void terminate();

    // launch, run for `seconds`, terminate. Returns the process exit code.
    static int run(std::shared_ptr<ApplicationDelegate> delegate, std::optional<std::string> launchFile,
                   double seconds);
};

}  // namespace ui
