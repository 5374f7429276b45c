// The alert box: its grey text box and plain lines, no colours, its three rows without a colour
// panel, read from a stored project and copied, and never on the palette.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PaletteTable.h"
#include "elements/ios/AlertBoxElem.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/views/ImageView.h"
#include "platform/views/TextView.h"
#include "tests/app/AppFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

TEST(AlertBoxTest, GreyCentredTextInsidePlainLines) {
    auto e = std::make_shared<AlertBoxElem>();
    EXPECT_EQ(e->name, "Alert Box");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 50}));
    e->textColor = 7;
    e->borderColor = 9;
    e->constructView();
    EXPECT_EQ(e->alertBoxView->frame(), (ui::Rect{12, 12, 280, 160}));
    EXPECT_EQ(e->alertBoxView->backgroundColor(), ui::Color::rgba(0.75f, 0.75f, 0.75f, 1));
    EXPECT_EQ(e->alertBoxView->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(e->alertBoxView->text(), "Alert Box");
    EXPECT_EQ(e->alertBoxView->textColor(), ui::Color::black()) << "no colour is applied";
    EXPECT_FALSE(e->alertBoxView->editable);
    EXPECT_EQ(e->alertBoxTopLine->frame(), (ui::Rect{12, 12, 280, 3}));
    EXPECT_EQ(e->alertBoxRightLine->frame(), (ui::Rect{292, 12, 3, 160}));
    EXPECT_EQ(e->alertBoxBottomLine->frame(), (ui::Rect{12, 169, 280, 3}));
    EXPECT_EQ(e->alertBoxLeftLine->frame(), (ui::Rect{12, 12, 3, 160}));
    EXPECT_EQ(e->elementView->subviews().front(), e->alertBoxView);
    EXPECT_FALSE(e->alertBoxButton1View);
    const auto& offered = paletteCategoryKinds(PaletteCategory::All);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), ElementKind::AlertBox), 0) << "no palette offers it";
    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    e->destroyView();
    e->resize();
}

TEST(AlertBoxTest, ReadFromAStoredProjectAndCopied) {
    auto e = std::make_shared<AlertBoxElem>();
    testing::giveEveryField(*e);
    Project project;
    project.pages.push_back(std::make_shared<Page>());
    project.pages[0]->elements.push_back(e);
    auto back = ProjectArchive::readProject(ProjectArchive::archivedData(project));
    ASSERT_TRUE(back);
    auto read = std::dynamic_pointer_cast<AlertBoxElem>(back->pages.at(0)->elements.at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "Edited");
    EXPECT_EQ(read->fontSize, 21);
    EXPECT_EQ(read->size, (ui::Size{123, 45}));
    auto copy = read->copyWithZone();
    EXPECT_EQ(copy->className(), "AlertBoxElem");
    EXPECT_EQ(copy->text, "Edited");
    EXPECT_EQ(copy->linkPage, 2);
    EXPECT_TRUE(copy->isLocked);
    EXPECT_EQ(copy->bgColor, 0);
}

class AlertBoxRowsTest : public testing::AppFixture {};

TEST_F(AlertBoxRowsTest, ThreeRowsAndNoColourPanel) {
    startOnSavedPage("Alerts", 1);
    auto p = page();
    auto e = std::make_shared<AlertBoxElem>();
    e->mainViewController = &vc();
    e->page = p;
    p->addElementToPage(e, false);
    e->enterSelectedMode();
    vc().showPropertiesPopover();
    auto& pop = *vc().elementPropVC;
    ASSERT_EQ(pop.rowViews.size(), 3u);
    EXPECT_EQ(pop.rowViews[0]->frame().size.height, 88);
    EXPECT_TRUE(pop.colorPanel->hidden());
}

}  // namespace
}  // namespace wm
