#pragma once
// Boots the whole editor headless, as a person starts it: a fresh app home, the virtual clock,
// the real application delegate. A test launches (optionally with a file), lets the start-up
// run, does what a person does through the touch driver and the dialog helpers, and checks what
// the screen or the files show. relaunch() starts a new run on the same home, after a clean exit
// or after the process was killed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppVersion.h"
#include "app/CanvasGestures.h"
#include "app/EditorModes.h"
#include "app/WiremarkAppDelegate.h"
#include "app/WiremarkViewController.h"
#include "model/DataManager.h"
#include "model/ModelAlerts.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "model/ProjectId.h"
#include "model/StateManager.h"
#include "platform/base/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/RatePrompt.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/Settings.h"
#include "platform/storage/UserDefaults.h"
#include "platform/testing/AppHarness.h"
#include "platform/testing/Dialogs.h"
#include "platform/views/ActionSheet.h"
#include "platform/views/AlertView.h"
#include "platform/views/Animation.h"
#include "platform/views/Application.h"
#include "platform/views/MenuController.h"
#include "platform/views/OverlayStack.h"
#include "platform/views/Screen.h"
#include "platform/views/Window.h"

namespace wm::testing {

// A dummy analytics key: the shape of a real one, worth nothing.
inline constexpr const char* kDummyAnalyticsKey = "TESTKEY0000000000000";

class AppFixture : public ::testing::Test {
  public:
    // The restore ends at about 0.85 s after launch.
    static constexpr double kStartupSeconds = 1.0;

    void SetUp() override {
        harness_ = std::make_unique<ui::testing::AppHarness>();
        setenv("WIREMARK_ANALYTICS_KEY", kDummyAnalyticsKey, 1);
        ui::Settings::reset();
        clearRaisedAlerts();
        setProjectIdClock([this] { return seconds; });
    }

    void TearDown() override {
        setProjectIdClock({});
        clearRaisedAlerts();
        delegate.reset();
        harness_.reset();
        unsetenv("WIREMARK_ANALYTICS_KEY");
        ui::Settings::reset();
    }

    // Launches the application; the launch steps and the restore are left to the caller's clock.
    void launch(std::optional<std::string> launchFile = {}) {
        delegate = std::make_shared<WiremarkAppDelegate>();
        harness_->launch(delegate, std::move(launchFile));
    }

    // Launches and lets the start-up finish.
    void start(std::optional<std::string> launchFile = {}) {
        launch(std::move(launchFile));
        runFor(kStartupSeconds);
    }

    // Leaves the way the window host does when the window closes.
    void quitCleanly() {
        app().resignActive();
        app().terminate();
    }

    // A new run on the same home. A killed run ends without any of the life-cycle calls.
    void relaunch(std::optional<std::string> launchFile = {}) {
        endRun();
        start(std::move(launchFile));
    }

    // Drops the running application as if its process had gone, keeping the home.
    void endRun() {
        ui::RunLoop::main().clear();
        ui::Animation::reset();
        ui::AlertView::discardAll();
        ui::ActionSheet::discardAll();
        ui::MenuController::resetShared();
        ui::OverlayStack::reset();
        ui::RatePrompt::resetShared();
        delegate.reset();
        ui::Application::resetShared();
        ui::RunLoop::main().clear();
        ui::UserDefaults::resetStandard();
        ui::Screen::reset();
        clearRaisedAlerts();
    }

    void runFor(double s) { harness_->runFor(s); }
    // Into the first responder: "\n" is the return key, "\b" deletes backward.
    void typeText(const std::string& text) { harness_->typeText(text); }
    // A person's tap in the middle of the view, or of a toolbar item's view.
    void tapView(const ui::View& v) {
        touches().tap(v.convertPointTo({v.bounds().size.width / 2, v.bounds().size.height / 2}, nullptr));
    }

    ui::Application& app() const { return harness_->app(); }
    std::shared_ptr<ui::Window> window() const { return harness_->keyWindow(); }
    ui::testing::TouchDriver& touches() { return harness_->touches; }
    WiremarkViewController& vc() const { return *delegate->viewController; }
    StateManager& state() const { return *vc().stateMgr; }
    DataManager& store() const { return *vc().dataMgr; }
    PagePtr page() const { return vc().currentPage(); }

    const std::string& home() const { return harness_->home(); }
    std::string documents() const { return ui::AppFolders::documents(); }
    std::string documentPath(const std::string& name) const { return documents() + "/" + name; }

    // A project of n pages named name written to path (outside the Documents folder unless the
    // path says so).
    std::string writeProjectFile(const std::string& path, const std::string& name, int pages = 1) {
        Project project;
        project.name = name;
        project.projectId = std::filesystem::path(path).filename().string();
        for (int i = 0; i < pages; ++i) project.addNewPage()->name = "Page " + std::to_string(i + 1);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(ProjectArchive::writeProject(project, path));
        return path;
    }

    // A saved state for the next launch: written to the user defaults as the state manager keeps it.
    void saveStateForNextRun(const std::function<void(StateManager&)>& change) {
        StateManager saved;
        change(saved);
        ASSERT_TRUE(saved.saveStateInfo());
        ui::UserDefaults::resetStandard();
    }

    // The editor started on the first page of the project stored under `id`, splash already seen.
    void startOnFirstPageOf(const std::string& id) {
        saveStateForNextRun([&](StateManager& s) {
            s.currentProjectId = id;
            s.currentProjectIndex = 0;
            s.currentPage = 0;
            s.appViewState = AppViewState::PageView;
            s.hasSeenSplashForVersion = kAppVersion;
            s.hasDoneFileMgmt = true;
        });
        start();
    }

    // The editor opened on the first page of a saved project named `name`, splash already seen.
    void startOnSavedPage(const std::string& name, int pages = 1) {
        const std::string id = name + "1.Wiremark";
        writeProjectFile(documentPath(id), name, pages);
        startOnFirstPageOf(id);
    }

    std::vector<std::string> alertTitles() const {
        std::vector<std::string> titles;
        for (const auto& a : raisedAlerts()) titles.push_back(a.title);
        return titles;
    }

    std::int64_t seconds = 1300000000;  // the clock that project ids read
    std::shared_ptr<WiremarkAppDelegate> delegate;

  private:
    std::unique_ptr<ui::testing::AppHarness> harness_;
};

}  // namespace wm::testing
