/*
 * Gives a test its own process-wide state: the constructor points the environment at a new folder,
 * resets the shared objects and switches the main loop to virtual time, and the destructor undoes
 * this. Because that state is global, a second harness made while one is alive would wipe the
 * application of the first.
 */
#include "platform/testing/AppHarness.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/Exception.h"
#include "platform/base/RunLoop.h"
#include "platform/services/RatePrompt.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Settings.h"
#include "platform/storage/UserDefaults.h"
#include "platform/views/ActionSheet.h"
#include "platform/views/AlertView.h"
#include "platform/views/Animation.h"
#include "platform/views/MenuController.h"
#include "platform/views/OverlayStack.h"
#include "platform/views/Screen.h"

namespace ui::testing {

AppHarness::AppHarness() {
    // Copied at once, because the setenv() below may invalidate the pointer.
    if (const char* old = std::getenv("WIREMARK_HOME")) oldHome_ = old;
    std::string pattern = (std::filesystem::temp_directory_path() / "wiremark-test-XXXXXX").string();
    // mkdtemp() writes the final name over the X characters, so the string must be writable and
    // holds the path afterwards.
    if (!mkdtemp(pattern.data())) throw Exception("AppHarness", "cannot make a temporary app home");
    home_ = pattern;
    setenv("WIREMARK_HOME", home_.c_str(), 1);
    resetStorage();
    // Recorded before the switch, so that the destructor leaves a loop virtual if it already was.
    wasVirtual_ = RunLoop::main().isVirtual();
    clearState();
    RunLoop::main().useVirtualClock();
}

AppHarness::~AppHarness() {
    // Must precede clearState(), which resets the application these windows come from.
    for (auto& w : Application::shared().windows()) w->cancelAllTouches(RunLoop::main().now());
    clearState();
    if (!wasVirtual_) RunLoop::main().useRealClock();
    if (oldHome_) {
        setenv("WIREMARK_HOME", oldHome_->c_str(), 1);
    } else {
        unsetenv("WIREMARK_HOME");
    }
    resetStorage();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
}

void AppHarness::resetStorage() {
    // The storage classes keep what they read of the environment; the home has just changed.
    AppFolders::reset();
    Settings::reset();
    UserDefaults::resetStandard();
}

void AppHarness::clearState() {
    // Pending calls first: they hold references to what the application is made of.
    RunLoop::main().clear();
    Animation::reset();
    AlertView::discardAll();
    ActionSheet::discardAll();
    MenuController::resetShared();
    OverlayStack::reset();
    RatePrompt::resetShared();
    Application::resetShared();
    // The next test's defaults are those of its own app home.
    UserDefaults::resetStandard();
    // Drops whatever the resets above may have queued.
    RunLoop::main().clear();
    Screen::reset();
    Window::clearNeedsRedraw();
}

void AppHarness::launch(std::shared_ptr<ApplicationDelegate> delegate,
                        std::optional<std::string> launchFile) {
    host_.launch(std::move(delegate), std::move(launchFile));
}

void AppHarness::typeText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        // Looked up for each character, since handling one may change the first responder. If none
        // is left, the rest of the text is dropped.
        Responder* first = app().firstResponder();
        if (!first) return;
        auto keep = first->weak_from_this().lock();
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three.
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::string piece = text.substr(i, len);
        i += len;
        if (piece == "\n") {
            first->returnKey();
        } else if (piece == "\b") {
            first->deleteBackward();
        } else {
            first->insertText(piece);
        }
    }
}

}  // namespace ui::testing
