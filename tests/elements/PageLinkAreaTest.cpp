// The page-link hot spot: its box while editing and presenting, the page's hide and show, its
// link row, copies and store round trips, and no trace of it in an exported picture.

#include <gtest/gtest.h>

#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/basic/PageLinkAreaElem.h"
#include "export/ExportAppearance.h"
#include "model/GroupedElement.h"
#include "model/Page.h"
#include "platform/graphics/Image.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"
#include "tests/app/PopoverFixture.h"

namespace wm::testing {
namespace {

// The 3 handed to the base fixture matches the slider maximum that the link row test expects, so
// check both when changing either.
class PageLinkAreaTest : public PopoverFixture {
  protected:
    PageLinkAreaTest() : PopoverFixture(3) {}
    // This overload hides the base one of the same name, which is why the call inside is
    // qualified.
    std::shared_ptr<PageLinkAreaElem> put(ui::Point at) {
        return PopoverFixture::put(std::make_shared<PageLinkAreaElem>(), at);
    }
};

TEST_F(PageLinkAreaTest, GreenWhileEditingClearWhenBuiltInPresentationAndAfterHide) {
    auto e = put({100, 100});
    EXPECT_EQ(e->size, (ui::Size{100, 100}));
    EXPECT_EQ(e->name, "Page Link");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 50}));
    ASSERT_TRUE(e->pageLinkArea());
    EXPECT_EQ(e->pageLinkArea()->frame(), (ui::Rect{12, 12, 100, 100}));
    EXPECT_EQ(e->pageLinkArea()->backgroundColor(), PageLinkAreaElem::editingColor());

    // Grouped areas follow the page too.
    auto inner = std::make_shared<PageLinkAreaElem>();
    auto group = std::make_shared<GroupedElement>();
    group->elementsInGroup.push_back(inner);
    // The inner area needs its view before the page hides it, because the checks read the colour
    // from that view.
    inner->constructView();
    p->elements.push_back(group);
    p->hideAllPageLinkControls();
    EXPECT_EQ(e->pageLinkArea()->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(inner->pageLinkArea()->backgroundColor(), ui::Color::clear());
    p->showAllPageLinkControls();
    EXPECT_EQ(e->pageLinkArea()->backgroundColor(), PageLinkAreaElem::editingColor());
    EXPECT_EQ(inner->pageLinkArea()->backgroundColor(), PageLinkAreaElem::editingColor());
    p->elements.pop_back();

    state().appViewState = AppViewState::Presentation;
    // The element still has its area from the first build, so constructView must take up the
    // presentation state even on a built element.
    e->constructView();
    EXPECT_EQ(e->pageLinkArea()->backgroundColor(), ui::Color::clear());
    state().appViewState = AppViewState::PageView;
    const auto pieces = e->elementView->subviews().size();
    e->constructView();
    EXPECT_EQ(e->elementView->subviews().size(), pieces) << "building twice builds once";
    e->destroyView();
    EXPECT_FALSE(e->pageLinkArea());
    // With the area gone, a second destroyView and a resize must both cope with having no view.
    e->destroyView();
    e->resize();
}

TEST_F(PageLinkAreaTest, TheLinkRowAloneShowsZeroForNoLink) {
    auto e = open(std::make_shared<PageLinkAreaElem>(), {100, 100});
    auto& pop = this->pop();
    ASSERT_EQ(pop.rowViews.size(), 1u);
    auto row = std::dynamic_pointer_cast<PropertyRow>(pop.rowViews[0]);
    EXPECT_TRUE(pop.colorPanel->hidden());
    EXPECT_EQ(row->valueLabel()->text(), "0");
    EXPECT_FLOAT_EQ(row->slider()->maximumValue(), 3);
    // Going back to 0 after 3 checks that a link can be removed again. 2.7 is cut to 2, not
    // rounded to 3, and coming last it leaves the 2 that linkPage is compared with.
    for (const auto& [value, shown] : {std::pair{3.f, "3"}, {0.f, "0"}, {2.7f, "2"}}) {
        row->slider()->setValue(value);
        row->slider()->sendActionsForControlEvents(ui::ControlEventValueChanged);
        EXPECT_EQ(row->valueLabel()->text(), shown);
    }
    EXPECT_EQ(e->linkPage, 2);
}

TEST_F(PageLinkAreaTest, AnExportedPictureShowsNoTraceAndTheBoxComesBack) {
    auto e = put({200, 200});
    e->size = {300, 300};
    e->resize();
    ui::ImagePtr image;
    {
        // The block ends the life of the export look before the colour is checked below, so the
        // picture must be taken inside it.
        ExportAppearance look(*p);
        image = p->getExportImg();
    }
    ASSERT_TRUE(image);
    // The box starts at 200 and is 300 wide and high, so 350, 350 is its middle. A green tint left
    // there would pull red and blue below the limit.
    const ui::Color inside = image->pixelAt(350, 350);
    EXPECT_GT(inside.r, 0.97f);
    EXPECT_GT(inside.b, 0.97f) << "white, not green";
    EXPECT_EQ(e->pageLinkArea()->backgroundColor(), PageLinkAreaElem::editingColor());
}

}  // namespace
}  // namespace wm::testing
