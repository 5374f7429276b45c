// The split view and the popover element: their pieces for a few sizes and marker snaps, the
// titles of the comma list, the arrow on each side, the rows with their undo entries, copies and
// store round trips.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ios/SplitViewControllerElem.h"
#include "elements/ios/iPadPopoverElem.h"
#include "model/ElementColorTable.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using testing::built;
using testing::expectNear;
using testing::storedAndRead;
using testing::tinted;
using ui::Rect;

// Lays out the split view and the popover element, compares their pieces with worked rectangles,
// then drives the same elements through the popover rows. Text, colours, index and marker state
// live on the element or its elementView, and resize turns them into frames, titles and overlays.
// A live resize takes the overlays off at startResizing and puts them back at endResizing, so
// colour checks depend on that pair being closed. In the row tests a committed title or slider
// step logs a state before and one after, and a single undo returns to the one before.
TEST(SplitViewTest, PiecesForSizesAndSnaps) {
    // A marker of -1 means that no resize marker was hit, and the adjustment stays at zero; 0 is
    // the top-left one, whose adjustment moves the left and top edges.
    struct Case {
        const char* name;
        ui::Size size;
        int marker;
        ui::Point adjustment;
        Rect topBar, barLine, paneLine, master, detail, rightLine;
    };
    // The master pane takes 320 of 1024, or 5/16 of the width: 512 gives 160 and puts the pane
    // line at 12 + 160 = 172. With the snap the left edge goes to 16, the width to 512 - 4 = 508
    // and the height to 400 - 6 = 394, while the right line stays at 524. The pane line follows to
    // 16 + 160 = 176, but the detail title keeps its x of 172.
    const Case cases[] = {
        {"new",
         {1024, 768},
         -1,
         {},
         {12, 12, 1024, 44},
         {12, 56, 1024, 3},
         {332, 12, 3, 768},
         {12, 28, 320, 18},
         {332, 28, 704, 18},
         {1036, 12, 3, 768}},
        {"half width",
         {512, 400},
         -1,
         {},
         {12, 12, 512, 44},
         {12, 56, 512, 3},
         {172, 12, 3, 400},
         {12, 28, 160, 18},
         {172, 28, 352, 18},
         {524, 12, 3, 400}},
        {"top-left snapped",
         {512, 400},
         0,
         {4, 6},
         {16, 18, 508, 44},
         {16, 62, 508, 3},
         {176, 18, 3, 394},
         {16, 34, 160, 18},
         {172, 34, 352, 18},
         {524, 18, 3, 394}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = built<SplitViewControllerElem>(c.size, c.marker, c.adjustment);
        EXPECT_EQ(e->topAreaView->frame(), c.topBar);
        EXPECT_EQ(e->splitViewDividerLine->frame(), c.barLine);
        EXPECT_EQ(e->splitViewMidLine->frame(), c.paneLine);
        EXPECT_EQ(e->titleLabel->frame(), c.master);
        EXPECT_EQ(e->titleLabelRight->frame(), c.detail);
        EXPECT_EQ(e->splitViewRightLine->frame(), c.rightLine);
        EXPECT_EQ(e->titleLabel->text(), "Split");
        EXPECT_EQ(e->titleLabelRight->text(), "View");
    }
}

TEST(SplitViewTest, TitlesColoursAndTearDown) {
    auto e = built<SplitViewControllerElem>({1024, 768});
    EXPECT_EQ(e->name, "Split View Controller");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 70}));
    EXPECT_EQ(e->titleLabel->font(), ui::Font::named("Helvetica", 16));
    e->fontSize = 40;
    // Three items for two titles: the right-hand one takes the second item, where taking the last
    // would show C.
    e->text = "A,B,C";
    e->textColor = 8;
    e->bgColor = 4;
    e->borderColor = 6;
    e->resize();
    EXPECT_EQ(e->titleLabel->font().pointSize, 16) << "the font size never shows";
    EXPECT_EQ(e->titleLabelRight->text(), "B");
    EXPECT_EQ(e->titleLabelRight->textColor(), ElementColorTable::colorAt(8));
    EXPECT_EQ(e->splitViewArea->overlayColor, ElementColorTable::colorAt(4));
    EXPECT_EQ(e->splitViewMidLine->overlayColor, ElementColorTable::colorAt(6));
    EXPECT_FALSE(e->topAreaView->overlayColor) << "the bar stays grey";
    e->startResizing();
    EXPECT_FALSE(tinted(*e->splitViewArea));
    EXPECT_FALSE(tinted(*e->splitViewMidLine));
    e->endResizing();
    EXPECT_TRUE(tinted(*e->splitViewArea));
    EXPECT_TRUE(tinted(*e->splitViewDividerLine));

    // One item and a fresh build: both titles show it.
    auto one = std::make_shared<SplitViewControllerElem>();
    // The text is set before the first build, so this covers constructView itself and not just a
    // later resize.
    one->text = "Master";
    one->constructView();
    EXPECT_EQ(one->titleLabel->text(), "Master");
    EXPECT_EQ(one->titleLabelRight->text(), "Master");
    one->text = "";
    one->resize();
    EXPECT_EQ(one->titleLabel->text(), "");
    EXPECT_EQ(one->titleLabelRight->text(), "");
    // From two items to one: the detail title follows the text and the colour, as a reload shows.
    e->text = "Solo";
    e->textColor = 13;
    e->resize();
    EXPECT_EQ(e->titleLabelRight->text(), "Solo");
    EXPECT_EQ(e->titleLabelRight->textColor(), ElementColorTable::colorAt(13));
    auto reloaded = std::dynamic_pointer_cast<SplitViewControllerElem>(storedAndRead({e}).at(0));
    ASSERT_TRUE(reloaded);
    reloaded->constructView();
    EXPECT_EQ(reloaded->titleLabelRight->text(), e->titleLabelRight->text());
    EXPECT_EQ(reloaded->titleLabelRight->textColor(), e->titleLabelRight->textColor());
    // Back to three items, so the count of ten below also shows that going between one title text
    // and two leaves no extra label behind.
    e->text = "A,B,C";
    e->textColor = 8;
    e->resize();

    ASSERT_EQ(e->elementView->subviews().size(), 10u);
    EXPECT_EQ(e->elementView->subviews().front(), e->splitViewArea);
    EXPECT_EQ(e->elementView->subviews()[1], e->topAreaView);
    EXPECT_EQ(e->elementView->subviews().back(), e->titleLabelRight);
    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    e->destroyView();
    // Nothing is left to lay out or tint after destroyView; these calls have to come back without
    // touching a piece.
    e->resize();
    e->startResizing();
    e->endResizing();
}

TEST(PopoverElemTest, PiecesAndTheArrowOnEachSide) {
    auto e = built<iPadPopoverElem>({200, 300});
    EXPECT_EQ(e->name, "Pop Over");
    EXPECT_EQ(e->text, "Pop Over");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 70}));
    EXPECT_EQ(e->titleGreyAreaView->frame(), (Rect{12, 12, 200, 40}));
    EXPECT_EQ(e->iPadPopOverDividerLine->frame(), (Rect{12, 52, 200, 3}));
    EXPECT_EQ(e->titleLabel->frame(), (Rect{12, 22, 200, 18}));
    EXPECT_EQ(e->titleLabel->font(), ui::Font::named("Helvetica", 16));
    // frame is the box around the arrow after its turn, bounds its size before it: a quarter turn
    // makes 31 by 13 read as 13 by 31 in frame alone.
    struct Side {
        int index;
        const char* picture;
        Rect frame;
        ui::Size bounds;  // the picture's own shape, turned
    };
    // The box runs from 12 to 212 across and to 312 down. The top and left arrows end at 2 + 13 =
    // 15, overlapping its edge by 3; the bottom one starts at 309, 3 above the lower edge; the
    // right one starts at 212. Side 0 comes again at the end, to show that the turn and the white
    // picture are undone.
    const Side sides[] = {
        {0, "obj_popup_arrow.png", {97, 2, 31, 13}, {31, 13}},
        {1, "obj_popup_arrow_white.png", {212, 156, 13, 31}, {31, 13}},
        {2, "obj_popup_arrow_white.png", {97, 309, 31, 13}, {31, 13}},
        {3, "obj_popup_arrow_white.png", {2, 156, 13, 31}, {31, 13}},
        {0, "obj_popup_arrow.png", {97, 2, 31, 13}, {31, 13}},
    };
    // One element goes through the sides in a row, so a turn left over from the side before would
    // spoil the next frame.
    for (const auto& s : sides) {
        SCOPED_TRACE(s.index);
        e->activeTabIndex = s.index;
        e->resize();
        EXPECT_EQ(e->iPadPopOverArrow->image(), ui::Image::named(s.picture));
        expectNear(e->iPadPopOverArrow->frame(), s.frame);
        EXPECT_NEAR(e->iPadPopOverArrow->bounds().size.width, s.bounds.width, 1e-3);
        EXPECT_NEAR(e->iPadPopOverArrow->bounds().size.height, s.bounds.height, 1e-3);
    }
    // A stored index that names no side: no turn, picture and place as they were.
    e->activeTabIndex = 3;
    e->resize();
    e->activeTabIndex = 9;
    e->resize();
    EXPECT_TRUE(e->iPadPopOverArrow->transform().isIdentity());
    EXPECT_EQ(e->iPadPopOverArrow->image(), ui::Image::named("obj_popup_arrow_white.png"));

    e->bgColor = 4;
    e->resize();
    EXPECT_TRUE(tinted(*e->iPadPopOverArea));
    // The title bar is a plain image view with no overlay to set, so the background colour cannot
    // reach it.
    EXPECT_FALSE(dynamic_cast<TintedUIImageView*>(e->titleGreyAreaView.get()));
    e->startResizing();
    EXPECT_FALSE(tinted(*e->iPadPopOverArea));
    e->endResizing();
    EXPECT_TRUE(tinted(*e->iPadPopOverArea));
    EXPECT_FALSE(tinted(*e->iPadPopOverTopLine));
    ASSERT_EQ(e->elementView->subviews().size(), 9u);
    EXPECT_EQ(e->elementView->subviews()[7], e->iPadPopOverArrow);
    EXPECT_EQ(e->elementView->subviews().back(), e->titleLabel);
    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    e->destroyView();
    e->resize();
}

// The list of sides must be full in a popover that was read, not just in one made new: four
// strings for the indexes 0 to 3.
TEST(PopoverElemTest, AStoredPopoverKnowsItsFourSides) {
    auto e = built<iPadPopoverElem>({200, 300});
    e->activeTabIndex = 2;
    const auto read = storedAndRead({e});
    ASSERT_EQ(read.size(), 1u);
    auto readPop = std::dynamic_pointer_cast<iPadPopoverElem>(read[0]);
    ASSERT_TRUE(readPop);
    EXPECT_EQ(readPop->directionStrings.size(), 4u);
}

class SplitPopoverRowsTest : public testing::PopoverFixture {};

TEST_F(SplitPopoverRowsTest, TheTitlesRowSetsBothTitlesFromTheText) {
    auto e = open(std::make_shared<SplitViewControllerElem>());
    auto& pop = *vc().elementPropVC;
    ASSERT_EQ(pop.rowViews.size(), 2u);
    EXPECT_EQ(caption(*row(0)), "Titles:");
    EXPECT_EQ(row(0)->subviews().at(1)->frame(), (Rect{10, 12, 60, 21}));
    auto field = row(0)->textField();
    EXPECT_EQ(field->frame(), (Rect{70, 10, 210, 28}));
    EXPECT_EQ(field->placeholder(), "Split,View");
    EXPECT_EQ(field->autocorrectionType, ui::TextAutocorrectionType::No);
    EXPECT_EQ(field->autocapitalizationType, ui::TextAutocapitalizationType::None);
    EXPECT_FALSE(pop.borderColorButton->hidden());

    field->setText("Master");
    e->textFieldDidEndEditing(*field);
    EXPECT_EQ(e->titleLabel->text(), "Master");
    EXPECT_EQ(e->titleLabelRight->text(), "Master") << "one item: the whole text, as a reload shows it";
    // One commit makes two entries, the state before and the state after.
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 2u);
    field->setText("Mail,Inbox");
    e->textFieldDidEndEditing(*field);
    EXPECT_EQ(e->titleLabelRight->text(), "Inbox");
    vc().historyMgr->undoLastAction();  // one press undoes the second commit
    EXPECT_EQ(e->text, "Master");
    EXPECT_EQ(e->titleLabel->text(), "Master");
    EXPECT_EQ(e->titleLabelRight->text(), "Master");
}

TEST_F(SplitPopoverRowsTest, TheDirectionSliderLogsOneEntryPerStepAndTheTitleRowCommits) {
    auto e = open(std::make_shared<iPadPopoverElem>());
    auto& pop = *vc().elementPropVC;
    ASSERT_EQ(pop.rowViews.size(), 3u);
    EXPECT_EQ(caption(*row(0)), "Title:");
    EXPECT_EQ(row(0)->textField()->placeholder(), "");
    EXPECT_EQ(caption(*row(1)), "Direction:");
    EXPECT_TRUE(pop.borderColorButton->hidden());
    EXPECT_FALSE(pop.bgColorButton->hidden());
    auto slider = row(1)->slider();
    auto label = row(1)->valueLabel();
    ASSERT_TRUE(slider && label);
    EXPECT_EQ(label->frame(), (Rect{105, 12, 50, 21}));
    // The value is cut down to a whole index, so a top of 3.9 keeps the result at 3, the last
    // side; 4.0 would name a fifth.
    EXPECT_EQ(slider->maximumValue(), 3.9f);
    EXPECT_EQ(label->text(), "Up");

    auto& history = *vc().historyMgr;
    // 0.95 cuts down to 0, the side already set, so nothing is logged; rounding would have given
    // 1.
    slider->setValue(0.95f);
    e->sliderChanged(*slider);
    EXPECT_TRUE(history.actionHistory.empty());
    EXPECT_EQ(label->text(), "Up");
    slider->setValue(1.0f);
    e->sliderChanged(*slider);
    EXPECT_EQ(history.actionHistory.size(), 2u) << "before and after";
    EXPECT_EQ(label->text(), "Right");
    expectNear(e->iPadPopOverArrow->frame(), {212, 156, 13, 31});
    // A jump from 1 to 3 counts as one step with its own two entries, and one undo goes back to 1,
    // not 2.
    slider->setValue(3.9f);
    e->sliderChanged(*slider);
    EXPECT_EQ(e->activeTabIndex, 3);
    EXPECT_EQ(label->text(), "Left");
    EXPECT_EQ(history.actionHistory.size(), 4u);
    history.undoLastAction();  // one press a step
    EXPECT_EQ(e->activeTabIndex, 1);
    expectNear(e->iPadPopOverArrow->frame(), {212, 156, 13, 31});
    // The side before the first step comes back too.
    history.undoLastAction();
    EXPECT_EQ(e->activeTabIndex, 0);
    const Rect up = e->iPadPopOverArrow->frame();
    // The right and left arrows start at 156 and the bottom one at 309, so a smaller y fits the
    // top alone.
    EXPECT_LT(up.origin.y, 156) << "the arrow on top again";

    auto field = row(0)->textField();
    field->setText("Settings");
    e->textFieldDidEndEditing(*field);
    EXPECT_EQ(e->titleLabel->text(), "Settings");

    // A stored index that names no side is put to Up when the rows are built.
    e->activeTabIndex = 7;
    // The rows are built anew here, so the label is asked for again; the one held above belongs to
    // the earlier rows.
    vc().showPropertiesPopover();
    EXPECT_EQ(e->activeTabIndex, 0);
    EXPECT_EQ(row(1)->valueLabel()->text(), "Up");
}

}  // namespace
}  // namespace wm
