/*
 * Gives the dialog tests a running app with one window to work in. SetUp points the background
 * view at the log, hands it to the root controller and shows the window. Touches sent through the
 * driver and the calls made on noting objects then become strings in that log, in the order they
 * happen. A fixture with its own SetUp calls this one first.
 */
#pragma once
// A key, visible landscape window whose root controller's view records the touches it gets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/AppHarness.h"
#include "platform/testing/Dialogs.h"
#include "platform/views/Event.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"

namespace dialogs_test {

using Log = std::vector<std::string>;

// A view that takes touches and notes them by name.
struct NotingView : ui::View {
    // Not owned; while null, notes are dropped.
    Log* log = nullptr;
    std::string name = "view";
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { note("began"); }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { note("ended"); }
    void note(const char* what) {
        if (log) log->push_back(name + "." + what);
    }
};

// Notes its appearance calls.
struct NotingController : ui::ViewController {
    Log* log = nullptr;
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    // Unlike a view's notes these carry no name, so controllers to be told apart need separate
    // logs.
    void note(const char* what) {
        if (log) log->push_back(what);
    }
};

struct LandscapeController : ui::ViewController {
    bool shouldAutorotateToInterfaceOrientation(int) override { return true; }
};

class DialogTest : public ::testing::Test {
  protected:
    ui::testing::AppHarness harness;
    // Refers into the harness, so it must be declared after it.
    ui::testing::TouchDriver& fingers = harness.touches;
    // Declared before the views that point at it, so it is destroyed after them.
    Log log;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    std::shared_ptr<ui::ViewController> root = std::make_shared<LandscapeController>();
    std::shared_ptr<NotingView> background = std::make_shared<NotingView>();

    void SetUp() override {
        background->log = &log;
        background->name = "background";
        background->setFrame({0, 0, 1024, 768});
        root->setView(background);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // Gives animated transitions time to finish, so that the "did" calls arrive.
    void settle() { harness.runFor(1); }
};

}  // namespace dialogs_test
