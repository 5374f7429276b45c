// The page editor laid out for each of the four orientations, as the device turns: the frames
// of what the controller owns, read off the screen against one table per orientation, and the
// palette's accordion with its second category open.

#include <string>
#include <vector>

#include "panels/ElementPalette.h"
#include "panels/ElementPaletteCategoryView.h"
#include "panels/PageViewerPanel.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/PageControl.h"
#include "platform/views/ScrollView.h"
#include "tests/app/PageEditingFixture.h"

namespace wm::testing {
namespace {

// Turns the window through four orientations and compares the frames and background pictures of
// the page strip, the palette, the project buttons and the page control with fixed values. The
// test first brings the panels into a known state, then rotates once per table row and lets half a
// second pass before reading the frames. That state is not set again between rows, so the
// collapsed strip and the open category have to survive every turn.
class RotationLayoutTest : public PageEditingFixture {};

TEST_F(RotationLayoutTest, EachOrientationLaysTheEditorOutByItsTable) {
    struct Case {
        int orientation;
        float H;  // the panels' height
        // The scroll area starts 70 below the strip's top and ends 30 above its bottom, so its
        // height is H - 100: 860 for 960 and 604 for 704.
        ui::Rect stripScroll, stripBackground;
        // A collapsed strip is 170 wide and stands at x -146, which leaves 24 points of it on
        // screen.
        float paletteX, stripX, projectButtonsY, pageControlY;
        const char* stripPicture;
        const char* palettePicture;
    };
    // The order 1, 3, 2, 4 changes the panel height at each turn after the first, so a layout left
    // over from the previous row cannot pass.
    const std::vector<Case> cases = {
        {1,
         960,
         {0, 70, 140, 860},
         {0, 0, 170, 960},
         644,
         -146,
         950,
         900,
         "wood_drawer_960_riridu.png",
         "metal_drawer_960_riridu.png"},
        {3,
         704,
         {0, 70, 140, 604},
         {0, 0, 170, 704},
         900,
         -146,
         700,
         653,
         "wood_drawer_704_riridu.png",
         "metal_drawer_704_riridu.png"},
        {2,
         960,
         {0, 70, 140, 860},
         {0, 0, 170, 960},
         644,
         -146,
         950,
         900,
         "wood_drawer_960_riridu.png",
         "metal_drawer_960_riridu.png"},
        {4,
         704,
         {0, 70, 140, 604},
         {0, 0, 170, 704},
         900,
         -146,
         700,
         653,
         "wood_drawer_704_riridu.png",
         "metal_drawer_704_riridu.png"},
    };
    // The palette open and the strip collapsed, the second category open.
    vc().pageViewer->slideOutViewer();
    if (!vc().elementPalette->isShowing) vc().elementPalette->slideInPalette();
    tapView(*vc().elementPalette->categoryViews[1]->categoryHeader);
    runFor(0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        ASSERT_TRUE(window()->rotateToInterfaceOrientation(c.orientation, 0));
        runFor(0.5);
        PageViewerPanel& strip = *vc().pageViewer;
        ElementPalette& palette = *vc().elementPalette;
        EXPECT_EQ(strip.pageScrollView->frame(), c.stripScroll);
        EXPECT_EQ(strip.bgImgView->frame(), c.stripBackground);
        EXPECT_EQ(strip.bgImgView->image(), ui::Image::named(c.stripPicture));
        EXPECT_EQ(palette.bgImgView->image(), ui::Image::named(c.palettePicture));
        EXPECT_EQ(palette.bgImgView->frame().size.height, c.H);
        EXPECT_EQ(palette.paletteView->frame().origin, (ui::Point{c.paletteX, 44}));
        EXPECT_EQ(palette.paletteView->frame().size.height, c.H);
        EXPECT_EQ(strip.pageViewerView->frame(), (ui::Rect{c.stripX, 44, 170, c.H}));
        EXPECT_EQ(vc().projectAddNewButton->frame().origin.y, c.projectButtonsY);
        EXPECT_EQ(vc().projectPageControl->frame().origin.y, c.pageControlY);
        // The accordion: up to the open category each runs to the bottom; the rest are bands.
        const auto& categories = palette.categoryViews;
        // Stops here on any other count, since the bands below index four categories.
        ASSERT_EQ(categories.size(), 4u);
        // Origins and widths come from the views themselves, so only y and height are really
        // tested. With H 704, the first two start at 13 and 46 and both end at 691, while the last
        // two start at 625 and 658. The open second category therefore shows from 46 down to 625,
        // where the third covers it.
        const std::vector<ui::Rect> bands = {
            {categories[0]->frame().origin.x, 13, categories[0]->frame().size.width, c.H - 26},
            {categories[1]->frame().origin.x, 46, categories[1]->frame().size.width, c.H - 59},
            {categories[2]->frame().origin.x, c.H - 79, categories[2]->frame().size.width, 33},
            {categories[3]->frame().origin.x, c.H - 46, categories[3]->frame().size.width, 33},
        };
        for (std::size_t i = 0; i < categories.size(); ++i) {
            EXPECT_EQ(categories[i]->frame(), bands[i]) << "category " << i;
            // Open or not, every category has the same scroll frame. For the open one and H 704 it
            // runs from 46 + 35 = 81 for 538 points to 619, just above the third band at 625.
            EXPECT_EQ(categories[i]->categoryScrollView->frame(), (ui::Rect{0, 35, 96, c.H - 166}));
        }
    }
}

}  // namespace
}  // namespace wm::testing
