/*
 * Follows a popover from presentation to closing: its place and arrow, who gets the touches
 * meanwhile, and what its delegate and content controller are told. The content, the delegate, the
 * toolbar and the background all write to one log, so a single comparison proves both which calls
 * came and their order. Tests clear that log after settle() to leave only the notes of the step
 * under test. An outside touch asks the delegate first, while a close from code does not involve
 * it.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "platform/views/PopoverController.h"

using dialogs_test::Log;
using ui::PopoverController;
using ui::Rect;
using ui::Size;

namespace {

struct Delegate : ui::PopoverControllerDelegate {
    Log* log = nullptr;
    // The answer given to an outside touch; false keeps the popover open.
    bool allow = true;
    bool popoverControllerShouldDismissPopover(PopoverController*) override {
        log->push_back("shouldDismiss");
        return allow;
    }
    void popoverControllerDidDismissPopover(PopoverController* p) override {
        // The wording depends on the popover's state, so comparing the log also proves that it
        // already counts as hidden when this call comes.
        log->push_back(p->isPopoverVisible() ? "didDismiss while visible" : "didDismiss");
    }
};

// A bar item as a toolbar would answer for it.
struct Item : ui::PopoverAnchor {
    // Not owned; the view has to outlive the item's use.
    ui::View* bar = nullptr;
    Rect rect;
    ui::View* anchorView() const override { return bar; }
    Rect anchorRect() const override { return rect; }
};

class Popover : public dialogs_test::DialogTest {
  protected:
    std::shared_ptr<dialogs_test::NotingController> panel =
        std::make_shared<dialogs_test::NotingController>();
    // Built from panel, which therefore has to be declared first.
    std::shared_ptr<PopoverController> popover = std::make_shared<PopoverController>(panel);
    Delegate delegate;
    std::shared_ptr<dialogs_test::NotingView> toolbar = std::make_shared<dialogs_test::NotingView>();

    void SetUp() override {
        DialogTest::SetUp();
        panel->log = &log;
        delegate.log = &log;
        popover->delegate = &delegate;
        // The size of the content alone; the frame with its border and arrow is larger.
        popover->setPopoverContentSize({200, 282}, false);
        toolbar->log = &log;
        toolbar->name = "toolbar";
        // At the window's origin, so rectangles given in the toolbar's coordinates are window
        // coordinates too.
        toolbar->setFrame({0, 0, 1024, 44});
        background->addSubview(toolbar);
    }
    // The content's place in the window.
    Rect contentFrame() const { return panel->view()->convertRectTo(panel->view()->bounds(), nullptr); }
};

}  // namespace

TEST_F(Popover, PresentedBelowAButtonWithItsContentAppearing) {
    popover->presentPopoverFromRect({900, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionUp, true);
    ASSERT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverArrowDirection(), ui::PopoverArrowDirectionUp);
    // Only the first note is there until the animation has run; "didAppear" needs the settle()
    // below.
    EXPECT_EQ(log, Log{"willAppear"});
    settle();
    EXPECT_EQ(log, (Log{"willAppear", "didAppear"}));

    Rect content = contentFrame();
    EXPECT_EQ(content.size, (Size{200, 282}));
    EXPECT_GE(content.minY(), 44);         // below the button
    // The button's centre is 900 + 22 = 922. Content 200 wide centred on it would reach 1022, past
    // the limit of 1014, so the popover moves left while its arrow stays at 922.
    EXPECT_LE(content.maxX(), 1024 - 10);  // pushed left to stay on screen
    auto frame = popover->popoverView();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->window(), window.get());
    // The arrow's tip is over the button's centre.
    EXPECT_NEAR(frame->frame().minX() + frame->arrowOffset(), 922, 0.01);
    // The frame includes the arrow, so its top edge meets the button's bottom edge at 44, with the
    // content starting further down.
    EXPECT_FLOAT_EQ(frame->frame().minY(), 44);
}

TEST_F(Popover, ATouchOutsideClosesItAndTellsTheDelegate) {
    popover->presentPopoverFromRect({100, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionAny, false);
    settle();
    log.clear();
    fingers.tap({700, 600});
    // Visibility ends with the tap itself, before the closing animation is over.
    EXPECT_FALSE(popover->isPopoverVisible());
    // The touch went to the popover, not to the view under it.
    EXPECT_EQ(log, (Log{"shouldDismiss", "willDisappear", "didDismiss"}));
    // "didDisappear" comes only once the closing has run, and the views are checked for removal
    // after it.
    settle();
    EXPECT_EQ(log.back(), "didDisappear");
    EXPECT_EQ(popover->popoverView(), nullptr);
    EXPECT_EQ(panel->view()->window(), nullptr);

    // A tap inside the content does not close it.
    popover->presentPopoverFromRect({100, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionAny, false);
    settle();
    log.clear();
    fingers.tap(contentFrame().center());
    EXPECT_TRUE(popover->isPopoverVisible());
    // The content is a noting controller with a plain view, so an inside tap leaves no note at
    // all, not even a question to the delegate.
    EXPECT_EQ(log, Log{});
}

TEST_F(Popover, TheDelegateCanKeepItOpen) {
    delegate.allow = false;
    popover->presentPopoverFromRect({100, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionAny, false);
    settle();
    log.clear();
    fingers.tap({700, 600});
    EXPECT_TRUE(popover->isPopoverVisible());
    // The delegate is asked once and refuses, so no disappearance notes follow.
    EXPECT_EQ(log, Log{"shouldDismiss"});
}

TEST_F(Popover, ClosingFromCodeTellsTheDelegateNothing) {
    popover->presentPopoverFromRect({100, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionAny, true);
    settle();
    log.clear();
    // No "shouldDismiss" or "didDismiss" may appear for this route; the content still gets its own
    // two calls.
    popover->dismissPopoverAnimated(true);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverArrowDirection(), ui::PopoverArrowDirectionUnknown);
    settle();
    EXPECT_EQ(log, (Log{"willDisappear", "didDisappear"}));
    popover->dismissPopoverAnimated(false);  // twice is harmless
    // Still the two notes from the first close, so the second call told the content nothing.
    EXPECT_EQ(log.size(), 2u);
    // The touch that would have closed it reaches the view beneath now.
    fingers.tap({700, 600});
    EXPECT_EQ(log.back(), "background.ended");
}

TEST_F(Popover, PassThroughViewsAndTheItemsBarKeepTheirTouches) {
    // A touch on a listed view is delivered to that view, and the delegate is not asked about
    // closing.
    popover->passthroughViews.push_back(background);
    popover->presentPopoverFromRect({100, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionAny, false);
    settle();
    log.clear();
    fingers.tap({700, 600});
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(log, (Log{"background.began", "background.ended"}));

    // From a bar item the bar stays pressable, so another item can be used meanwhile.
    popover->passthroughViews.clear();
    Item item;
    item.bar = toolbar.get();
    item.rect = {900, 0, 44, 44};
    // The popover is still up from the first half and is presented again without being dismissed;
    // the item supplies the view and rectangle.
    popover->presentPopoverFromBarButtonItem(item, ui::PopoverArrowDirectionUp, false);
    log.clear();
    // On the toolbar but far from the item's own rectangle at x = 900: the whole bar stays
    // pressable.
    fingers.tap({100, 20});
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(log, (Log{"toolbar.began", "toolbar.ended"}));
    // The background is no longer in the list, so a tap on it closes the popover again.
    fingers.tap({100, 400});
    EXPECT_FALSE(popover->isPopoverVisible());

    // A later presentation from a plain rectangle drops the bar.
    popover->presentPopoverFromRect({900, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionUp, false);
    // The same point that reached the toolbar before now closes the popover, so the bar was let
    // through only for the item's presentation.
    fingers.tap({100, 20});
    EXPECT_FALSE(popover->isPopoverVisible());
}

TEST_F(Popover, ItStandsOnASideWithRoomWithinTheScreen) {
    struct Case {
        const char* what;
        Rect anchor;
        // Directions are bits that can be combined; 0 asks for no arrow.
        unsigned permitted;
        unsigned chosen;
    };
    // With content 282 high, the second anchor ends at y = 630 and leaves 758 - 630 = 128 below
    // it, so the popover goes above and its arrow points down. The anchor at the right edge ends
    // at x = 1000 with 14 left beside it, so the popover stands to its left.
    const Case cases[] = {
        {"up has room", {500, 10, 40, 30}, ui::PopoverArrowDirectionAny, ui::PopoverArrowDirectionUp},
        {"no room below", {500, 600, 40, 30}, ui::PopoverArrowDirectionAny, ui::PopoverArrowDirectionDown},
        {"left only", {40, 300, 100, 40}, ui::PopoverArrowDirectionLeft, ui::PopoverArrowDirectionLeft},
        {"right edge, sideways",
         {960, 300, 40, 40},
         ui::PopoverArrowDirectionLeft | ui::PopoverArrowDirectionRight,
         ui::PopoverArrowDirectionRight},
        {"no arrow", {0, 0, 1024, 768}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        popover->presentPopoverFromRect(c.anchor, background.get(), c.permitted, false);
        EXPECT_EQ(popover->popoverArrowDirection(), c.chosen);
        Rect f = popover->popoverView()->frame();
        // The frame has to stay 10 clear of each window edge, that is within 10 to 1014 across and
        // 10 to 758 down.
        EXPECT_TRUE(window->bounds().inset(10, 10).contains(f));
        // Overlap is accepted only without an arrow, where the anchor here is the entire window.
        EXPECT_FALSE(f.intersects(c.anchor) && c.chosen != 0);
        popover->dismissPopoverAnimated(false);
    }
    // Centred without an arrow.
    popover->presentPopoverFromRect({0, 0, 1024, 768}, background.get(), 0, false);
    EXPECT_EQ(popover->popoverView()->frame().center(), (ui::Point{512, 384}));
}

TEST_F(Popover, ATallerPopoverThanTheRoomShrinksToIt) {
    // From the button's lower edge at 44 to the limit at 758 there are 714 points, less than the
    // 900 asked for. The height gives way and the width is kept.
    popover->setPopoverContentSize({300, 900}, false);
    popover->presentPopoverFromRect({500, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionUp, false);
    EXPECT_LE(popover->popoverView()->frame().maxY(), 768 - 10);
    EXPECT_FLOAT_EQ(contentFrame().width(), 300);
    EXPECT_LT(contentFrame().height(), 900);
}

TEST_F(Popover, ContentAndSizeChangeWhileShown) {
    // Without a size of its own it takes the content's.
    auto fresh = std::make_shared<PopoverController>(panel);
    // Only the controller's wish is set here; fresh reports it because no size was set on that
    // popover.
    panel->contentSizeForViewInPopover = {200, 88};
    EXPECT_EQ(fresh->popoverContentSize(), (Size{200, 88}));

    popover->presentPopoverFromRect({500, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionUp, false);
    settle();
    popover->setPopoverContentSize({300, 400}, true);
    // Read without settle(): the new size holds at once even though the change is animated.
    EXPECT_EQ(contentFrame().size, (Size{300, 400}));

    log.clear();
    auto other = std::make_shared<dialogs_test::NotingController>();
    // Controller notes have no names, so the incoming one gets its own log.
    Log otherLog;
    other->log = &otherLog;
    // Differs from the size set on the popover, which wins: the view ends up 300 x 400, not 100 x
    // 100.
    other->contentSizeForViewInPopover = {100, 100};
    popover->setContentViewController(other, true);
    settle();
    EXPECT_EQ(log, (Log{"willDisappear", "didDisappear"}));
    EXPECT_EQ(otherLog, (Log{"willAppear", "didAppear"}));
    EXPECT_EQ(panel->view()->window(), nullptr);
    EXPECT_EQ(other->view()->window(), window.get());
    EXPECT_EQ(popover->popoverContentSize(), (Size{300, 400}));  // the size set stays
    EXPECT_EQ(other->view()->bounds().size, (Size{300, 400}));
}

TEST_F(Popover, APopoverLetGoOfWhileShownLeavesTheWindow) {
    popover->presentPopoverFromRect({500, 0, 44, 44}, toolbar.get(), ui::PopoverArrowDirectionUp, false);
    // Held weakly so that the test does not keep the frame alive itself.
    std::weak_ptr<ui::View> frame = popover->popoverView();
    popover.reset();
    settle();
    EXPECT_TRUE(frame.expired());
    log.clear();
    // Proves that nothing invisible stays behind to catch touches meant for the background.
    fingers.tap({700, 600});
    EXPECT_EQ(log, (Log{"background.began", "background.ended"}));
}
