// The tool bar: its halves and title for a few sizes and snaps, no colours whatever it carries,
// its rows with their undo entries, copies and store round trips.

#include <gtest/gtest.h>

#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"
#include "elements/basic/ToolBarElem.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"
#include "tests/app/AppFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using ui::Rect;

TEST(ToolBarTest, HalvesAndTitleForSizesAndSnaps) {
    struct Case {
        const char* name;
        ui::Size size;
        int marker;
        ui::Point adjustment;
        Rect upper, lower, title;
    };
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = std::make_shared<ToolBarElem>();
        e->size = c.size;
        e->constructView();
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
    e->textColor = 7;
    e->bgColor = 3;
    e->borderColor = 9;
    e->constructView();
    const auto& pieces = e->elementView->subviews();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], e->toolBarElemArea);
    EXPECT_EQ(pieces[2], e->toolBarElemLabel);
    EXPECT_EQ(e->toolBarElemLabel->text(), "Title");
    EXPECT_EQ(e->toolBarElemLabel->font(), ui::Font::boldSystemFont(22));
    EXPECT_EQ(e->toolBarElemLabel->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(e->toolBarElemLabel->textAlignment(), ui::TextAlignment::Center);
    EXPECT_FALSE(e->toolBarElemArea->overlayColor);
    EXPECT_FALSE(e->toolBarElemDarkArea->overlayColor);

    auto copy = e->copyWithZone();
    EXPECT_EQ(copy->textColor, 7);
    EXPECT_EQ(copy->bgColor, 3);
    EXPECT_EQ(copy->borderColor, 9);
    Project project;
    project.pages.push_back(std::make_shared<Page>());
    testing::giveEveryField(*copy);
    project.pages[0]->elements.push_back(copy);
    auto back = ProjectArchive::readProject(ProjectArchive::archivedData(project));
    ASSERT_TRUE(back);
    auto read = std::dynamic_pointer_cast<ToolBarElem>(back->pages.at(0)->elements.at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "Edited");
    EXPECT_EQ(read->fontSize, 21);

    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    e->destroyView();
    e->resize();
}

class ToolBarRowsTest : public testing::AppFixture {};

TEST_F(ToolBarRowsTest, TitleAndSizeEditsUndoAndTheSliderLogsNothing) {
    startOnSavedPage("Bars", 1);
    auto p = page();
    auto e = std::make_shared<ToolBarElem>();
    e->mainViewController = &vc();
    e->page = p;
    p->addElementToPage(e, false);
    e->enterSelectedMode();
    vc().showPropertiesPopover();
    auto& pop = *vc().elementPropVC;
    ASSERT_EQ(pop.rowViews.size(), 3u);
    EXPECT_TRUE(pop.colorPanel->hidden());
    auto text = std::dynamic_pointer_cast<PropertyRow>(pop.rowViews[0])->textField();
    auto font = std::dynamic_pointer_cast<PropertyRow>(pop.rowViews[1]);
    EXPECT_EQ(text->placeholder(), "Button Text");

    vc().historyMgr->clearHistory();
    font->slider()->setValue(90);
    font->slider()->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_FLOAT_EQ(e->fontSize, 45);
    EXPECT_EQ(e->toolBarElemLabel->font(), ui::Font::boldSystemFont(45));
    EXPECT_EQ(font->textField()->text(), "45");
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());

    text->setText("Inbox");
    ElementRows::textFieldDidEndEditing(*e, *text);
    EXPECT_EQ(e->toolBarElemLabel->text(), "Inbox");
    vc().historyMgr->undoLastAction();  // one press undoes the commit
    EXPECT_EQ(e->toolBarElemLabel->text(), "Title");
}

}  // namespace
}  // namespace wm
