#pragma once
// A fresh app home per test, with the application delegate and the main controller the model
// reaches, and small helpers for building and inspecting projects.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/WiremarkAppDelegate.h"
#include "app/WiremarkViewController.h"
#include "model/DataManager.h"
#include "model/Element.h"
#include "model/GroupedElement.h"
#include "model/ModelAlerts.h"
#include "model/Page.h"
#include "model/PlainElement.h"
#include "model/Project.h"
#include "model/ProjectId.h"
#include "model/StateManager.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/UserDefaults.h"
#include "platform/testing/AppHarness.h"

namespace wm::testing {

class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_ = std::make_unique<ui::testing::AppHarness>();
        resetStorage();
        clearRaisedAlerts();
        setProjectIdClock([this] { return seconds; });
        delegate = std::make_shared<WiremarkAppDelegate>();
        harness_->app().setDelegate(delegate);
    }

    void TearDown() override {
        setProjectIdClock({});
        clearRaisedAlerts();
        delegate.reset();
        harness_.reset();
        resetStorage();
    }

    // The controller with no managers: the model alone.
    WiremarkViewController& controller() {
        if (!delegate->viewController) delegate->viewController = std::make_shared<WiremarkViewController>();
        return *delegate->viewController;
    }

    // The controller with its managers, made as start-up makes them.
    WiremarkViewController& boot() {
        WiremarkViewController& vc = controller();
        vc.awakeFromNib();
        return vc;
    }

    // A new run of the application on the same home: the defaults read afresh, a new controller.
    WiremarkViewController& restart() {
        delegate->viewController.reset();
        ui::UserDefaults::resetStandard();
        return boot();
    }

    std::string documents() const { return ui::AppFolders::documents(); }
    std::string documentPath(const std::string& name) const { return documents() + "/" + name; }
    const std::string& home() const { return harness_->home(); }

    static void resetStorage() {
        ui::AppFolders::reset();
        ui::UserDefaults::resetStandard();
    }

    std::int64_t seconds = 1300000000;  // the clock that project ids read
    std::shared_ptr<WiremarkAppDelegate> delegate;

  private:
    std::unique_ptr<ui::testing::AppHarness> harness_;
};

inline ModelAlert alert(const std::string& title, const std::string& message) {
    return {title, message, "OK"};
}

inline std::shared_ptr<PlainElement> plain(const std::string& storedName, float x = 0, float y = 0) {
    auto e = std::make_shared<PlainElement>(storedName, storedName);
    e->position = {x, y};
    return e;
}

// Runs a shell command and gives back what it printed, standard error included.
inline std::string runCommand(const std::string& command) {
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return "popen failed";
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
    return out;
}

// Runs python3 with the script on the argument and gives back what it printed; "" and a skip
// note when python3 is missing.
inline std::string runPython(const std::string& scriptPath, const std::string& argument) {
    return runCommand("python3 '" + scriptPath + "' '" + argument + "'");
}

inline std::string modelFixture(const std::string& name) {
    return std::string(WM_TEST_FIXTURES_DIR) + "/model/" + name;
}

}  // namespace wm::testing
