/*
 * Lays out toolbars from lists of items and checks where the buttons land, what taps on them do
 * and how popovers attach to them. Items are plain objects that get a view while they are on a
 * bar, and spaces take up room without having one. Tests build items, hand them to the bar with
 * setItems, then read frames through a helper that forces layout first. Button actions write their
 * titles to a shared log, which shows which taps got through.
 */
#include "platform/views/PopoverController.h"
#include "platform/views/Toolbar.h"
#include "platform/views/ToolbarButton.h"
#include "platform/views/ViewController.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using controls_test::Log;
using ui::BarButtonItem;
using ui::BarButtonItemStyle;
using ui::BarButtonSystemItem;

namespace {

class ToolbarItems : public ControlsFixture {
  protected:
    std::shared_ptr<ui::Toolbar> bar = add(std::make_shared<ui::Toolbar>(ui::Rect{0, 0, 1024, 44}));
    Log log;

    std::shared_ptr<BarButtonItem> button(const std::string& title) {
        // The title is copied into the action, but the log is reached through the fixture, so an
        // item must not be triggered after the fixture is gone.
        return std::make_shared<BarButtonItem>(title, BarButtonItemStyle::Bordered,
                                               [this, title](BarButtonItem&) { log.push_back(title); });
    }
    ui::Rect frameOf(const std::shared_ptr<BarButtonItem>& item) {
        // Changes to items or titles may leave the old frames in place until layout runs, so it is
        // forced before each read. An item without a view gives an empty rect.
        bar->layoutIfNeeded();
        auto v = item->view();
        return v ? v->frame() : ui::Rect{};
    }
};

}  // namespace

TEST_F(ToolbarItems, FlexibleSpacesShareWhatTheItemsLeave) {
    auto projects = button("Projects"), undo = button("Undo"), info = button("Info"), tools = button("Tools");
    auto flex1 = std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace);
    auto flex2 = std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace);
    auto fixed = std::make_shared<BarButtonItem>(BarButtonSystemItem::FixedSpace);
    fixed->setWidth(40);
    bar->setItems({projects, undo, flex1, info, fixed, tools, flex2});
    ui::Rect p = frameOf(projects), u = frameOf(undo), i = frameOf(info), t = frameOf(tools);
    EXPECT_EQ(p.minX(), 6);
    EXPECT_LT(p.maxX(), u.minX());
    // The two flexible spaces are equal: the gap before info is the room after tools.
    float before = i.minX() - u.maxX();
    float after = 1024 - 6 - t.maxX();
    // With a gap of 8 between neighbours, the room before info is 8 + flex + 8 and the room after
    // tools is 8 + flex, which is why they differ by 8.
    EXPECT_NEAR(before, after + 8, 0.01);  // the last flexible space has no gap after it
    EXPECT_NEAR(t.minX() - i.maxX(), 8 + 40 + 8, 0.01);
    // A height of 30 centred in the 44 high bar puts the button's middle at 22.
    EXPECT_EQ(i.height(), 30);
    EXPECT_EQ(i.midY(), 22);
    EXPECT_EQ(flex1->view(), nullptr);
    // A popover from an item points at the item's place in the bar.
    EXPECT_EQ(info->anchorView(), bar.get());
    // The anchor view is the bar, so the rect is in the bar's coordinates and equals the button's
    // frame.
    EXPECT_EQ(info->anchorRect(), i);
    EXPECT_EQ(flex1->anchorView(), nullptr);
}

TEST_F(ToolbarItems, TappingAnItemRunsItsActionUnlessItIsDisabled) {
    auto undo = button("Undo"), redo = button("Redo");
    bar->setItems({undo, redo});
    touches.tap(frameOf(undo).center());
    touches.tap(frameOf(redo).center());
    undo->setEnabled(false);
    touches.tap(frameOf(undo).center());
    // Three taps but two entries: the tap on the disabled item left no trace.
    EXPECT_EQ(log, (Log{"Undo", "Redo"}));
    auto view = std::dynamic_pointer_cast<ui::ToolbarButton>(undo->view());
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->enabled());
    undo->setEnabled(true);
    touches.tap(frameOf(undo).center());
    // The last entry was "Redo" until now, so finding "Undo" here proves that the action ran again
    // after enabling.
    EXPECT_EQ(log.back(), "Undo");
}

TEST_F(ToolbarItems, NewItemsReplaceTheOldAndKeptItemsKeepTheirViews) {
    auto projects = button("New Project"),
         flex = std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace);
    auto info = button("Info");
    bar->setItems({projects, flex}, false);
    // Holding the view itself keeps it alive after its item leaves the bar, so its superview can
    // still be checked below.
    auto projectsView = projects->view();
    bar->setItems({projects, flex, info}, true);
    EXPECT_EQ(projects->view(), projectsView);
    // The view is in place as soon as setItems returns, even though this call asked for animation.
    ASSERT_TRUE(info->view());
    EXPECT_EQ(info->view()->superview(), bar.get());
    bar->setItems({info}, false);
    EXPECT_EQ(projects->view(), nullptr);
    EXPECT_EQ(projectsView->superview(), nullptr);
    EXPECT_EQ(bar->items().size(), 1u);

    // A retitled item grows its button.
    float narrow = frameOf(info).width();
    info->setTitle("Information");
    EXPECT_GT(frameOf(info).width(), narrow);
}

TEST_F(ToolbarItems, CustomViewsKeepTheirSizeAndTouchesThatMissStopAtTheBar) {
    auto label = std::make_shared<ui::View>(ui::Rect{0, 0, 120, 30});
    auto item = std::make_shared<BarButtonItem>(label);
    auto flex = std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace);
    // The same flexible item is listed twice and takes a share of the room on both sides, which
    // puts the label near 1024 / 2 = 512.
    bar->setItems({flex, item, flex});
    EXPECT_EQ(frameOf(item).size, (ui::Size{120, 30}));
    EXPECT_NEAR(frameOf(item).midX(), 512, 8);
    EXPECT_EQ(item->view(), label);
    // x 900 lies in the right-hand flexible space. The bar itself answers there, so the touch does
    // not fall through to what is beneath.
    EXPECT_EQ(window->hitTest({900, 20}), bar.get());
}

TEST_F(ToolbarItems, APopoverShownFromAnItemPointsAtIt) {
    auto tools = button("Tools");
    auto flex = std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace);
    bar->setItems({flex, tools});
    auto content = std::make_shared<ui::ViewController>();
    content->contentSizeForViewInPopover = {200, 282};
    auto popover = std::make_shared<ui::PopoverController>(content);
    popover->presentPopoverFromBarButtonItem(*tools, ui::PopoverArrowDirectionUp, false);
    // Both rects below are converted to window coordinates, since the button and the popover's
    // content live in different parts of the view tree.
    ASSERT_TRUE(popover->isPopoverVisible());
    // The popover hangs below the item, its arrow under the item's middle.
    ui::Rect item = tools->view()->convertRectTo(tools->view()->bounds(), nullptr);
    ui::Rect shown = content->view()->convertRectTo(content->view()->bounds(), nullptr);
    EXPECT_GE(shown.minY(), item.maxY());
    // The flexible space pushes tools against the right edge, where a popover 200 wide may have to
    // shift sideways. So the test asks that its content span the item's middle, not that it be
    // centred there.
    EXPECT_LE(shown.minX(), item.midX());
    EXPECT_GE(shown.maxX(), item.midX() - 1);
    popover->dismissPopoverAnimated(false);
}
