// libFuzzer target: bytes taken as the editor takes a received project file (see ReceivedFile.h).
// A crash, a sanitizer report, an exception that is not a refusal or a fault of the path is a
// finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/WiremarkAppDelegate.h"
#include "app/WiremarkViewController.h"
#include "model/ModelAlerts.h"
#include "model/StateManager.h"
#include "platform/base/Log.h"
#include "platform/storage/Files.h"
#include "platform/testing/AppHarness.h"
#include "tests/fuzz/ReceivedFile.h"

namespace {

// The headless application the editor runs in, made once for the whole run.
struct Editor {
    Editor() {
        if (!std::getenv("WM_FUZZ_LOG")) ui::setLogSink([](const std::string&) {});
        wm::setAlertPresenter({});
        delegate = std::make_shared<wm::WiremarkAppDelegate>();
        harness.app().setDelegate(delegate);
        delegate->viewController = std::make_shared<wm::WiremarkViewController>();
        delegate->viewController->stateMgr = std::make_shared<wm::StateManager>();
    }

    ui::testing::AppHarness harness;
    std::shared_ptr<wm::WiremarkAppDelegate> delegate;
};

Editor* editor = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Lives for the whole run: the fuzzer exits without tearing the application down, so only
    // the app home it made is removed then.
    editor = new Editor();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(editor->harness.home(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = wm::testing::receiveFile({data, data + size}, editor->delegate->viewController.get());
    wm::clearRaisedAlerts();
    if (!result.fault.empty()) {
        std::fprintf(stderr, "finding: %s\n", result.fault.c_str());
        // WM_FUZZ_DUMP=folder keeps both writings of the project for a look with plistlib.
        if (const char* folder = std::getenv("WM_FUZZ_DUMP")) {
            ui::Files::writeAtomically(std::string(folder) + "/written.plist", result.written);
            ui::Files::writeAtomically(std::string(folder) + "/again.plist", result.again);
        }
        std::abort();
    }
    return 0;
}
