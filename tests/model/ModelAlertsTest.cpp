#include <gtest/gtest.h>

#include "model/ModelAlerts.h"
#include "platform/testing/AppHarness.h"
#include "platform/testing/Dialogs.h"
#include "platform/views/AlertView.h"
#include "platform/views/Window.h"

// An alert the model raises before any window shows (as the store does while it is being made)
// waits, then shows as a real alert once a window is visible, and goes away when answered.
TEST(ModelAlerts, WaitForAWindowThenShowAndAnswer) {
    ui::testing::AppHarness harness;
    wm::clearRaisedAlerts();
    wm::showAlert("Wiremark did not close properly", "Something to read.", "OK");
    EXPECT_EQ(ui::testing::visibleAlert(), nullptr);

    auto window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    auto alert = ui::testing::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Wiremark did not close properly");
    EXPECT_EQ(alert->message, "Something to read.");
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    EXPECT_TRUE(ui::testing::answerAlert(0));
    EXPECT_EQ(ui::testing::visibleAlert(), nullptr);
    EXPECT_EQ(wm::raisedAlerts().size(), 1u);
}
