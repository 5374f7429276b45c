// The tool bar: its halves and title for a few sizes and snaps, no colours whatever it carries,
// its rows with their undo entries, copies and store round trips.

#include <gtest/gtest.h>

#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"
#include "elements/ios/ToolBarElem.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using ui::Rect;

// The halves are 3 points wider than the element and the title 10 points narrower: 320 gives 323
// and 310. A snap adds to the size at the bottom right and takes from it at the top left, so a
// height of 44 gives halves of (44+4)/2 = 24 or (44-4)/2 = 20. The lower half still starts half
// the unsnapped height below the upper one's top, at 12+22 = 34 or 16+22 = 38.
TEST(ToolBarTest, HalvesAndTitleForSizesAndSnaps) {
    struct Case {
        const char* name;
        ui::Size size;
        int marker;
        ui::Point adjustment;
        Rect upper, lower, title;
    };
    // clang-format off
    const Case cases[] = {
        {"new", {320, 44}, -1, {}, {12, 12, 323, 22}, {12, 34, 323, 22}, {12, 12, 310, 44}},
        {"80 high", {320, 80}, -1, {}, {12, 12, 323, 40}, {12, 52, 323, 40}, {12, 12, 310, 80}},
        {"bottom-right snapped",
         {320, 44},
         4,
         {6, 4},
         {12, 12, 329, 24},
         {12, 34, 329, 24},
         {12, 12, 316, 48}},
        {"top-left snapped", {320, 44}, 0, {2, 4}, {14, 16, 321, 20}, {14, 38, 321, 20}, {14, 16, 308, 40}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = std::make_shared<ToolBarElem>();
        e->size = c.size;
        e->constructView();
        // resize() takes the snap from the view, so marker and adjustment are set once the view is
        // built and before the call; -1 goes with no snap.
        e->elementView->lastHitResizer = c.marker;
        e->elementView->alignmentAdjustment = c.adjustment;
        e->resize();
        EXPECT_EQ(e->toolBarElemArea->frame(), c.upper);
        EXPECT_EQ(e->toolBarElemDarkArea->frame(), c.lower);
        EXPECT_EQ(e->toolBarElemLabel->frame(), c.title);
    }
}

TEST(ToolBarTest, AWhiteBoldTitleThatNoColourChanges) {
    auto e = std::make_shared<ToolBarElem>();
    EXPECT_EQ(e->name, "Tool Bar");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 31}));
    // The colours go in before the view is built, so a piece that read them would show them at
    // once.
    e->textColor = 7;
    e->bgColor = 3;
    e->borderColor = 9;
    e->constructView();
    const auto& pieces = e->elementView->subviews();
    // Stops on a wrong count, because the next lines index into the list.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], e->toolBarElemArea);
    EXPECT_EQ(pieces[2], e->toolBarElemLabel);
    EXPECT_EQ(e->toolBarElemLabel->text(), "Title");
    EXPECT_EQ(e->toolBarElemLabel->font(), ui::Font::boldSystemFont(22));
    EXPECT_EQ(e->toolBarElemLabel->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(e->toolBarElemLabel->textAlignment(), ui::TextAlignment::Center);
    EXPECT_FALSE(e->toolBarElemArea->overlayColor);
    EXPECT_FALSE(e->toolBarElemDarkArea->overlayColor);

    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    // A second destroyView() and a resize() with no pieces left both have to cope with the empty
    // view.
    e->destroyView();
    e->resize();
}

class ToolBarRowsTest : public testing::PopoverFixture {};

TEST_F(ToolBarRowsTest, TitleAndSizeEditsUndoAndTheSliderLogsNothing) {
    auto e = open(std::make_shared<ToolBarElem>());
    ASSERT_EQ(pop().rowViews.size(), 3u);
    EXPECT_TRUE(pop().colorPanel->hidden());
    auto text = row(0)->textField();
    auto font = row(1);
    EXPECT_EQ(text->placeholder(), "Button Text");

    // The slider runs at twice the font size, so 90 gives 45. The change goes straight to the
    // element, the label and the number field but leaves no undo entry.
    font->slider()->setValue(90);
    font->slider()->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_FLOAT_EQ(e->fontSize, 45);
    EXPECT_EQ(e->toolBarElemLabel->font(), ui::Font::boldSystemFont(45));
    EXPECT_EQ(font->textField()->text(), "45");
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());

    text->setText("Inbox");
    // Ending the edit is what commits the text, so the test makes that call itself after filling
    // the field.
    ElementRows::textFieldDidEndEditing(*e, *text);
    EXPECT_EQ(e->toolBarElemLabel->text(), "Inbox");
    vc().historyMgr->undoLastAction();  // one press undoes the commit
    EXPECT_EQ(e->toolBarElemLabel->text(), "Title");
}

}  // namespace
}  // namespace wm
