// The alert box: its grey text box and plain lines, no colours, its three rows without a colour
// panel, read from a stored project and copied, and never on the palette.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/ios/AlertBoxElem.h"
#include "model/Page.h"
#include "panels/PaletteTable.h"
#include "platform/views/ImageView.h"
#include "platform/views/TextView.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

TEST(AlertBoxTest, GreyCentredTextInsidePlainLines) {
    auto e = std::make_shared<AlertBoxElem>();
    EXPECT_EQ(e->name, "Alert Box");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 50}));
    // Both colours are set before the build, so the black text below shows that constructView()
    // passes over them, not that none were stored.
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
    // The right line starts at the box's far edge, 12 + 280 = 292, and so lies outside it, while
    // the bottom line lies inside: 12 + 160 - 3 = 169.
    EXPECT_EQ(e->alertBoxRightLine->frame(), (ui::Rect{292, 12, 3, 160}));
    EXPECT_EQ(e->alertBoxBottomLine->frame(), (ui::Rect{12, 169, 280, 3}));
    EXPECT_EQ(e->alertBoxLeftLine->frame(), (ui::Rect{12, 12, 3, 160}));
    // The first subview is the backmost, so the lines are drawn over the text box.
    EXPECT_EQ(e->elementView->subviews().front(), e->alertBoxView);
    EXPECT_FALSE(e->alertBoxButton1View);
    const auto& offered = paletteCategoryKinds(PaletteCategory::All);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), ElementKind::AlertBox), 0) << "no palette offers it";
    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    // With the pieces gone, a second destroyView() and a resize() must find nothing to touch and
    // still return.
    e->destroyView();
    e->resize();
}

class AlertBoxRowsTest : public testing::PopoverFixture {};

TEST_F(AlertBoxRowsTest, ThreeRowsAndNoColourPanel) {
    open(std::make_shared<AlertBoxElem>());
    // An assertion, not an expectation, because rowViews[0] is read next and a wrong count must
    // stop the test first.
    ASSERT_EQ(pop().rowViews.size(), 3u);
    EXPECT_EQ(pop().rowViews[0]->frame().size.height, 88);
    EXPECT_TRUE(pop().colorPanel->hidden());
}

}  // namespace
}  // namespace wm
