/*
 * Checks where modal controllers are placed, what they add to the window and when they hear of
 * appearing. The tests present from the root controller, compare the window's subviews before and
 * after, and call settle() before expecting the "did" notes.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"

using dialogs_test::Log;
using ui::ModalPresentationStyle;
using ui::Rect;

namespace {

using Modal = dialogs_test::DialogTest;

}  // namespace

TEST_F(Modal, FormSheetAndFullScreenFrames) {
    struct Case {
        ModalPresentationStyle style;
        Rect frame;
        bool dimmed;
    };
    // The sheet is centred in 1024 x 768: (1024 - 540) / 2 = 242 and (768 - 620) / 2 = 74.
    const Case cases[] = {
        {ModalPresentationStyle::FormSheet, {242, 74, 540, 620}, true},
        {ModalPresentationStyle::FullScreen, {0, 0, 1024, 768}, false},
    };
    for (const auto& c : cases) {
        auto presented = std::make_shared<dialogs_test::NotingController>();
        presented->modalPresentationStyle = c.style;
        presented->log = &log;
        size_t before = window->subviews().size();
        root->presentModalViewController(presented, true);
        EXPECT_EQ(presented->view()->frame(), c.frame);
        EXPECT_EQ(presented->view()->window(), window.get());
        // A dimmed style adds a second subview besides the presented view.
        EXPECT_EQ(window->subviews().size(), before + (c.dimmed ? 2 : 1));
        settle();
        EXPECT_EQ(log, (Log{"willAppear", "didAppear"}));
        log.clear();

        // Touches beside a sheet land on the dimmed screen, never on the view under it.
        fingers.tap({100, 400});
        // The background writes to this same log, so a touch leaking through would show as
        // "background.began".
        EXPECT_TRUE(log.empty());
        root->dismissModalViewControllerAnimated(true);
        settle();
        EXPECT_EQ(log, (Log{"willDisappear", "didDisappear"}));
        EXPECT_EQ(window->subviews().size(), before);
        log.clear();
    }
}

TEST_F(Modal, APresentedSheetGoesBeneathAPopoverOrAlertAlreadyShowing) {
    auto alert =
        std::make_shared<ui::AlertView>("Sign up", "Please enter a valid email address.", nullptr, "Ok");
    alert->show();
    auto splash = std::make_shared<ui::ViewController>();
    splash->modalPresentationStyle = ModalPresentationStyle::FormSheet;
    root->presentModalViewController(splash, true);
    // The alert is not itself a child of the window, so its superview is what is compared.
    EXPECT_EQ(window->subviews().back().get(), alert->superview());
    ASSERT_TRUE(ui::testing::answerAlert(0));
    EXPECT_EQ(window->subviews().back(), splash->view());
}
