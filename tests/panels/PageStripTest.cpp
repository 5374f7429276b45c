// The page strip under a person's finger: its thumbnails, labels and paperclip, a tap that
// switches or opens the page menu, the menu's "Canvas Size", a press held past the long press,
// a lifted thumbnail's swaps and their threshold, a drag that was never lifted, a drag that is
// cancelled or released outside, the background tap that opens and collapses the strip, and
// indexes that name no page.

#include <string>
#include <vector>

#include "canvas/PageView.h"
#include "panels/CanvasSizeViewController.h"
#include "platform/views/MenuController.h"
#include "platform/views/PopoverController.h"
#include "tests/app/PageStripFixture.h"

namespace wm::testing {
namespace {

class PageStripTest : public PageStripFixture {};

TEST_F(PageStripTest, ATapSwitchesToAnotherPageAndOnTheCurrentOneOpensItsMenu) {
    expectStripInOrder();
    EXPECT_EQ(strip().pageNumberLabels[3]->frame(), (ui::Rect{109, 274, 20, 14}));
    EXPECT_EQ(thumbnail(3).frame(), (ui::Rect{35, 270, 102, 76}));
    PagePtr first = page();

    tapThumbnail(2);
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_FALSE(first->pageView);
    ASSERT_TRUE(page()->pageView);
    EXPECT_EQ(page()->pageView->superview(), vc().view().get());
    EXPECT_FALSE(ui::MenuController::shared().isMenuVisible());
    expectStripInOrder();

    tapThumbnail(2);
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_EQ(ui::testing::visibleMenuItemTitles(),
              (std::vector<std::string>{"Duplicate", "Delete", "Canvas Size"}));
    EXPECT_EQ(ui::MenuController::shared().arrowDirection, ui::MenuArrowDirection::Left);
    EXPECT_FALSE(vc().shouldKeepPageLocked);
}

TEST_F(PageStripTest, CanvasSizePointsThePanelAtTheCurrentThumbnailAndCollapsesTheStrip) {
    tapThumbnail(1);
    choosePageMenu("Canvas Size");
    ui::PopoverController& popover = *vc().genericPopover;
    EXPECT_TRUE(popover.isPopoverVisible());
    EXPECT_EQ(popover.contentViewController(), vc().canvasSizeVC);
    EXPECT_EQ(popover.popoverContentSize(), CanvasSizeViewController::kPopoverSize);
    EXPECT_EQ(popover.popoverArrowDirection(), unsigned{ui::PopoverArrowDirectionLeft});
    EXPECT_FALSE(strip().isShowing);
}

TEST_F(PageStripTest, AReleaseAfterTheLongPressNeitherSwitchesNorOpensTheMenu) {
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        liftAndMove(index, 0);
        EXPECT_TRUE(vc().isDraggingPageButton);
        release();
        EXPECT_EQ(state().currentPage, 0);
        EXPECT_FALSE(ui::MenuController::shared().isMenuVisible());
        EXPECT_FALSE(vc().isDraggingPageButton);
        expectStripInOrder();
    }
}

// Swaps come 76 points apart, the thumbnail's height, while slots are 85 apart, one per move;
// the paperclip stays on the current page, dragged or passed.
TEST_F(PageStripTest, ALiftedThumbnailSwapsEachSeventySixPointsAndThePaperclipFollows) {
    struct Step {
        float dy;  // from where the finger went down
        const char* order;
        int current;
    };
    const Step steps[] = {
        {70, "ABCD", 0}, {80, "BACD", 1}, {150, "BACD", 1}, {155, "BCAD", 2}, {-10, "ABCD", 0},
    };
    const ui::Point from = centreOf(thumbnail(0));
    touches().down(0, from);
    touches().wait(0.4);
    float at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dy);
        // Small steps, so that the finger stays on the thumbnail it drags.
        while (at != s.dy) {
            at += std::max(-5.0f, std::min(5.0f, s.dy - at));
            touches().move(0, {from.x, from.y + at});
            touches().wait(touches().stepInterval);
        }
        std::string order;
        for (const auto& p : store().currentProject->pages) order += p->name;
        EXPECT_EQ(order, s.order);
        EXPECT_EQ(state().currentPage, s.current);
        const ui::Button& dragged = thumbnail(s.current);
        EXPECT_EQ(dragged.tag, s.current + 1);
        EXPECT_EQ(strip().selectedPageImgView->frame().origin,
                  PageViewerPanel::paperclipOrigin(dragged.frame()));
        // The passed neighbours stand in their slots.
        for (size_t i = 0; i < strip().pageButtons.size(); ++i) {
            if (static_cast<int>(i) == s.current) continue;
            EXPECT_EQ(strip().pageButtons[i]->frame(), PageViewerPanel::buttonSlot(static_cast<int>(i) + 1));
        }
    }
    touches().up(0, {from.x, from.y + at});
    runFor(0.6);
    expectStripInOrder();
}

TEST_F(PageStripTest, ThePaperclipFollowsTheCurrentPageAsADraggedOnePassesIt) {
    liftAndMove(2, -170);
    ASSERT_EQ(state().currentPage, 1);
    EXPECT_EQ(strip().selectedPageImgView->frame().origin,
              PageViewerPanel::paperclipOrigin(PageViewerPanel::buttonSlot(2)));
    release();
    EXPECT_EQ(shown(), "C *A B(2,3,1,4,[1]) D");
    expectStripInOrder();
}

// A finger that moves before the long press has lifted the thumbnail is a scroll, not a drag.
TEST_F(PageStripTest, ADragThatWasNeverLiftedMovesNoPage) {
    const ui::Point from = centreOf(thumbnail(0));
    touches().down(0, from);
    touches().wait(0.2);
    for (int i = 1; i <= 40; ++i) {
        touches().move(0, {from.x, from.y + 5.0f * static_cast<float>(i)});
        touches().wait(touches().stepInterval);
    }
    EXPECT_FALSE(vc().isDraggingPageButton);
    EXPECT_EQ(shown(), "*A B(1,2,3,4,[3]) C D");
    touches().up(0, {from.x, from.y + 200});
    runFor(0.6);
    EXPECT_EQ(shown(), "*A B(1,2,3,4,[3]) C D");
    expectStripInOrder();
}

// However the finger leaves a lifted thumbnail, the pages stay as dragged, the links follow them
// and the strip lets the canvas pan again.
TEST_F(PageStripTest, ACancelledOrOutsideEndOfADragDropsTheThumbnailAndRenumbers) {
    struct Case {
        const char* what;
        bool cancel;
    };
    for (const Case& c : {Case{"cancelled", true}, Case{"released outside", false}}) {
        SCOPED_TRACE(c.what);
        restart();
        liftAndMove(0, 100);
        ASSERT_EQ(state().currentPage, 1);
        EXPECT_TRUE(vc().shouldKeepPageLocked);
        if (c.cancel) {
            touches().cancel(0, lastPoint);
        } else {
            for (int i = 1; i <= 10; ++i) {
                touches().move(0, {lastPoint.x + 30.0f * static_cast<float>(i), lastPoint.y});
                touches().wait(touches().stepInterval);
            }
            touches().up(0, {lastPoint.x + 300, lastPoint.y});
        }
        runFor(0.6);
        EXPECT_EQ(shown(), "B(2,1,3,4,[3]) *A C D");
        EXPECT_FALSE(vc().isDraggingPageButton);
        EXPECT_TRUE(vc().currentPageButtonTouched.expired());
        EXPECT_FALSE(vc().shouldKeepPageLocked);
        expectStripInOrder();
        // The next drag renumbers from the new order.
        dragThumbnail(0, 90);
        EXPECT_EQ(shown(), "*A B(1,2,3,4,[3]) C D");
    }
}

TEST_F(PageStripTest, ATapOnTheBackgroundOpensAndCollapsesTheStrip) {
    touches().tap({130, 650});
    runFor(0.3);
    EXPECT_FALSE(strip().isShowing);
    EXPECT_EQ(strip().pageViewerView->frame().origin.x, PageViewerPanel::kClosedX);
    touches().tap({10, 650});
    runFor(0.3);
    EXPECT_TRUE(strip().isShowing);
    EXPECT_EQ(strip().pageViewerView->frame().origin.x, PageViewerPanel::kOpenX);
    EXPECT_FALSE(vc().shouldKeepPageLocked);
}

TEST_F(PageStripTest, IndexesThatNameNoPageDoNothing) {
    const ui::ImagePtr image = thumbnail(0).currentImage();
    for (int index : {-1, 4, 99}) strip().updatePageButtonImageAtIndex(index);
    expectStripInOrder();
    state().currentPage = 9;
    strip().canvasSizeMenuClick();
    EXPECT_FALSE(vc().genericPopover->isPopoverVisible());
    EXPECT_TRUE(strip().isShowing);
    strip().deletePageButton(7);
    EXPECT_EQ(strip().pageButtons.size(), 4u);
    state().currentPage = 0;
    EXPECT_EQ(thumbnail(0).currentImage(), image);
}

}  // namespace
}  // namespace wm::testing
