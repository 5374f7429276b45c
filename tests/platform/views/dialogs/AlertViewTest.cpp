/*
 * Raises alerts and checks their button order, their queue, their hold on touches and what their
 * delegates are told. Alerts wait in line and show one at a time, and the next appears once the
 * current one is answered or dismissed. Tests answer through helper functions that press a button
 * by index, then compare the delegate's log. The list of visible alerts used here also includes
 * those still waiting, so isVisible() is what tells the two apart.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "platform/testing/AppHarness.h"
#include "platform/views/AlertView.h"

using dialogs_test::Log;
using ui::AlertView;

namespace {

struct Delegate : ui::AlertViewDelegate {
    Log log;
    void alertViewClickedButtonAtIndex(AlertView* a, int i) override {
        // The suffix would show up if the click were reported while the alert was still on screen,
        // so logs without it also check that order.
        log.push_back(a->title + " clicked " + std::to_string(i) + (a->isVisible() ? " (still shown)" : ""));
    }
    void alertViewDidDismissWithButtonIndex(AlertView* a, int i) override {
        log.push_back(a->title + " dismissed " + std::to_string(i));
    }
};

// The message is the same throughout, because the tests look at titles, buttons and order. An
// empty cancel title means no cancel button.
std::shared_ptr<AlertView> makeAlert(const std::string& title, ui::AlertViewDelegate* d,
                                     const std::string& cancel, std::vector<std::string> others = {}) {
    return std::make_shared<AlertView>(title, "The message.", d, cancel, others);
}

using Alerts = dialogs_test::DialogTest;

}  // namespace

TEST(AlertViewButtons, CancelFirstThenTheOthers) {
    struct Case {
        std::string cancel;
        std::vector<std::string> others;
        int cancelIndex, firstOther;
    };
    const Case cases[] = {
        {"Delete", {"Cancel"}, 0, 1},
        {"OK", {}, 0, -1},
        {"", {"Yes", "No"}, -1, 0},
    };
    for (const auto& c : cases) {
        AlertView alert("T", "M", nullptr, c.cancel, c.others);
        EXPECT_EQ(alert.cancelButtonIndex, c.cancelIndex);
        EXPECT_EQ(alert.firstOtherButtonIndex(), c.firstOther);
        // The cancel button counts as one if it has a title, so {"Yes", "No"} without one makes 2
        // buttons and "OK" alone makes 1.
        EXPECT_EQ(alert.numberOfButtons(), static_cast<int>(c.others.size()) + (c.cancel.empty() ? 0 : 1));
    }
    AlertView alert("Clone Project", "Are you sure?", nullptr, "Yes", {"No"});
    // A button added later goes to the end, and its index is returned: "Yes" is 0, "No" is 1, so
    // "Later" is 2. Indexes outside the range give an empty title.
    EXPECT_EQ(alert.addButtonWithTitle("Later"), 2);
    EXPECT_EQ(alert.buttonTitleAtIndex(0), "Yes");
    EXPECT_EQ(alert.buttonTitleAtIndex(2), "Later");
    EXPECT_EQ(alert.buttonTitleAtIndex(3), "");
    EXPECT_EQ(alert.buttonTitleAtIndex(-1), "");
}

TEST(AlertViewQueue, AlertsRaisedBeforeAWindowShowsWaitForIt) {
    // Uses a bare harness instead of the dialog fixture, since the test needs a time when no
    // window is showing yet.
    ui::testing::AppHarness harness;
    Delegate d;
    auto early = makeAlert("Wiremark did not close properly", &d, "OK");
    early->tag = 7;
    early->show();
    EXPECT_FALSE(early->isVisible());
    // The alert is listed although it is not on screen, because waiting alerts are counted too.
    EXPECT_EQ(ui::testing::visibleAlerts(), std::vector<std::shared_ptr<AlertView>>{early});

    // A hidden window is not enough; making it key and visible is.
    auto window = std::make_shared<ui::Window>();
    EXPECT_FALSE(early->isVisible());
    window->makeKeyAndVisible();
    ASSERT_TRUE(early->isVisible());
    EXPECT_EQ(early->window(), window.get());
    EXPECT_EQ(ui::testing::visibleAlert()->tag, 7);
    ASSERT_TRUE(ui::testing::answerAlert(0));
    EXPECT_EQ(d.log, (Log{"Wiremark did not close properly clicked 0",
                          "Wiremark did not close properly dismissed 0"}));
    EXPECT_TRUE(ui::testing::visibleAlerts().empty());
}

TEST_F(Alerts, SeveralShowOneAtATimeInOrder) {
    Delegate d;
    auto first = makeAlert("Delete this Page?", &d, "Delete", {"Cancel"});
    auto second = makeAlert("Sign up", &d, "Ok");
    first->show();
    second->show();
    first->show();  // showing again changes nothing
    // Two entries after three calls to show(): an alert already in the queue is not added twice.
    EXPECT_EQ(ui::testing::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{first, second}));
    ASSERT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    // The alert is gone before its delegate hears of the tap; the next one shows after.
    ASSERT_TRUE(ui::testing::answerAlert(1));
    EXPECT_EQ(d.log, (Log{"Delete this Page? clicked 1", "Delete this Page? dismissed 1"}));
    ASSERT_TRUE(second->isVisible());
    ASSERT_TRUE(ui::testing::answerAlert(0));
    EXPECT_EQ(d.log.back(), "Sign up dismissed 0");
    EXPECT_EQ(ui::testing::visibleAlert(), nullptr);
    // With nothing left to answer, the helper returns false instead of failing.
    EXPECT_FALSE(ui::testing::answerAlert(0));
}

TEST_F(Alerts, AnAlertTakesEveryTouchWhileItShows) {
    auto alert = makeAlert("Presentation Mode", nullptr, "OK");
    alert->show();
    // Both points are near corners, away from the centred alert. Neither tap closes it or reaches
    // the background, whereas an action sheet would be dismissed by a touch outside.
    fingers.tap({20, 20});
    fingers.tap({1000, 740});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_FALSE(ui::testing::answerAlert(3));  // no such button
    ASSERT_TRUE(ui::testing::answerAlert(0));   // without a delegate
    // The same tap as before now reaches the background, which proves that the alert alone was
    // holding it back.
    fingers.tap({20, 20});
    EXPECT_EQ(log, (Log{"background.began", "background.ended"}));
}

TEST_F(Alerts, DismissingFromCodeIsNeverReportedAsATap) {
    Delegate d;
    auto shown = makeAlert("Delete this Page?", &d, "Delete", {"Cancel"});
    auto waiting = makeAlert("Clone Project", &d, "Yes", {"No"});
    shown->show();
    waiting->show();
    // The index given is the cancel button's, "Delete": it must not delete anything.
    shown->dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(d.log, Log{"Delete this Page? dismissed 0"});
    ASSERT_TRUE(waiting->isVisible());
    auto third = makeAlert("Third", &d, "OK");
    third->show();
    third->dismissWithClickedButtonIndex(0, false);  // still waiting: taken out of the queue
    EXPECT_EQ(d.log.back(), "Third dismissed 0");
    // The one left is the alert on screen. Taking the third out of the queue did not disturb it.
    EXPECT_EQ(ui::testing::visibleAlerts().size(), 1u);

    // Alerts dropped by the system tell nothing.
    AlertView::discardAll();
    // Two entries are the dismissals of the first and third alerts. The discarded one left the
    // window without adding to them.
    EXPECT_EQ(d.log.size(), 2u);
    EXPECT_EQ(waiting->window(), nullptr);
}

TEST_F(Alerts, TwoButtonsSideBySideMoreStackedWithCancelLast) {
    auto two = makeAlert("Delete this Page?", nullptr, "Delete", {"Cancel"});
    two->show();
    ASSERT_TRUE(ui::testing::visibleAlert());
    // The alert is looked up at each call, so the same helper serves the second alert further
    // down.
    auto buttonFrame = [&](int index) {
        for (const auto& sub : ui::testing::visibleAlert()->subviews()) {
            // The tag carries the button index, but another subview could have the same number, so
            // the touch setting and the height of 44 narrow the match to buttons.
            if (sub->tag == index && sub->userInteractionEnabled && sub->bounds().height() == 44)
                return sub->frame();
        }
        return ui::Rect::null();
    };
    EXPECT_EQ(buttonFrame(0).minY(), buttonFrame(1).minY());
    EXPECT_LT(buttonFrame(0).minX(), buttonFrame(1).minX());
    // Centred in the window.
    EXPECT_NEAR(two->frame().midX(), 512, 0.5);
    EXPECT_NEAR(two->frame().midY(), 384, 0.5);
    ASSERT_TRUE(ui::testing::answerAlert(0));

    auto three = makeAlert("Rate", nullptr, "No, Thanks", {"Review", "Remind me later"});
    three->show();
    // From top to bottom the order is 1, 2, 0. The cancel button keeps index 0 although it is
    // drawn last, so position must not be used to work out an index.
    EXPECT_LT(buttonFrame(1).maxY(), buttonFrame(2).maxY());
    EXPECT_LT(buttonFrame(2).maxY(), buttonFrame(0).maxY());  // cancel at the bottom
    EXPECT_EQ(buttonFrame(1).minX(), buttonFrame(0).minX());
}

TEST_F(Alerts, AnAlertStaysAboveWhatIsPresentedAfterIt) {
    auto alert = makeAlert("Sign up", nullptr, "Ok");
    alert->show();
    auto sheet = std::make_shared<ui::ViewController>();
    sheet->modalPresentationStyle = ui::ModalPresentationStyle::FormSheet;
    root->presentModalViewController(sheet, false);
    // The presentation is given time to finish, so the order of the views is checked in its final
    // state.
    settle();
    ASSERT_TRUE(root->modalViewController());
    const auto& subs = window->subviews();
    // The last subview is drawn on top. The alert sits inside a containing view, and it is that
    // container which is a direct child of the window.
    EXPECT_EQ(subs.back().get(), alert->superview());
    ASSERT_TRUE(ui::testing::answerAlert(0));
}
