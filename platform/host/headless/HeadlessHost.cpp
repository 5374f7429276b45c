/*
 * Drives the shared application and the main run loop directly: each instance method forwards to
 * one of those two process-wide objects, so a HeadlessHost carries no state of its own and two of
 * them would act on the same application.
 */
#include "platform/host/headless/HeadlessHost.h"

#include "platform/base/RunLoop.h"
#include "platform/views/Application.h"
#include "platform/views/ApplicationDelegate.h"

namespace ui {

void HeadlessHost::launch(std::shared_ptr<ApplicationDelegate> delegate,
                          std::optional<std::string> launchFile) {
    Application::shared().launch(std::move(delegate), std::move(launchFile));
}

void HeadlessHost::runFor(double seconds) { RunLoop::main().runFor(seconds); }

void HeadlessHost::runUntilIdle() { RunLoop::main().runUntilIdle(); }

void HeadlessHost::terminate() { Application::shared().terminate(); }

int HeadlessHost::run(std::shared_ptr<ApplicationDelegate> delegate, std::optional<std::string> launchFile,
                      double seconds) {
    HeadlessHost host;
    host.launch(std::move(delegate), std::move(launchFile));
    host.runFor(seconds);
    host.terminate();
    // Always 0: nothing that happens during the run changes the exit code.
    return 0;
}

}  // namespace ui
