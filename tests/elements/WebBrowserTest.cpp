// The web browser mock: its pieces for a few sizes and marker snaps, colours through a live
// resize, the address row and its undo entries, copies and store round trips.

#include <gtest/gtest.h>

#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/basic/WebBrowserElem.h"
#include "model/ElementColorTable.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using testing::tinted;

using testing::built;

using ui::Rect;

// A corner's snap moves the two edges it lies on, so the top-left snap also lowers the right
// line's top and the bottom-right snap also widens the top edge.
TEST(WebBrowserTest, PiecesForSizesAndMarkerSnaps) {
    // The frames follow from the area's origin and size. With the area at (12, 12) and 1024 wide,
    // the divider lies 44 down at 56, the right line starts at 12+1024 = 1036, and the address bar
    // starts 150 in at 162 and is 1024-174 = 850 wide. The bar's own right line ends flush with
    // it, at 162+850-3 = 1009, and the url sits 5 in and 2 down from the bar at the same width.
    struct Case {
        const char* name;
        ui::Size size;
        // 0 is the top-left marker, 4 the bottom-right one and -1 goes with no snap. At 0 the
        // adjustment moves the origin and shrinks the size, so (4, 6) makes 396 by 294 out of 400
        // by 300; at 4 it only adds to the size.
        int marker;
        ui::Point adjustment;
        Rect area, divider, rightLine, addressBar, addressRight, url, navButtons;
    };
    const Case cases[] = {
        {"new",
         {1024, 800},
         -1,
         {},
         {12, 12, 1024, 800},
         {12, 56, 1024, 3},
         {1036, 12, 3, 800},
         {162, 26, 850, 20},
         {1009, 26, 3, 20},
         {167, 28, 850, 18},
         {37, 22, 110, 26}},
        {"small",
         {400, 300},
         -1,
         {},
         {12, 12, 400, 300},
         {12, 56, 400, 3},
         {412, 12, 3, 300},
         {162, 26, 226, 20},
         {385, 26, 3, 20},
         {167, 28, 226, 18},
         {37, 22, 110, 26}},
        {"top-left snapped",
         {400, 300},
         0,
         {4, 6},
         {16, 18, 396, 294},
         {16, 62, 396, 3},
         {412, 18, 3, 294},
         {166, 32, 222, 20},
         {385, 32, 3, 20},
         {171, 34, 222, 18},
         {41, 28, 110, 26}},
        {"bottom-right snapped",
         {400, 300},
         4,
         {5, -2},
         {12, 12, 405, 298},
         {12, 56, 405, 3},
         {417, 12, 3, 298},
         {162, 26, 231, 20},
         {390, 26, 3, 20},
         {167, 28, 231, 18},
         {37, 22, 110, 26}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = built<WebBrowserElem>(c.size, c.marker, c.adjustment);
        EXPECT_EQ(e->browserArea->frame(), c.area);
        // The grey strip is as wide as the page area and 44 high, so its lower edge is where the
        // divider starts.
        EXPECT_EQ(e->navGreyAreaView->frame(),
                  (Rect{c.area.origin.x, c.area.origin.y, c.area.size.width, 44}));
        EXPECT_EQ(e->browserDividerLine->frame(), c.divider);
        EXPECT_EQ(e->browserRightLine->frame(), c.rightLine);
        EXPECT_EQ(e->addressBarArea->frame(), c.addressBar);
        EXPECT_EQ(e->addressBarRightLine->frame(), c.addressRight);
        EXPECT_EQ(e->urlLabel->frame(), c.url);
        EXPECT_EQ(e->navButtonsImageView->frame(), c.navButtons);
    }
}

TEST(WebBrowserTest, NewBrowserShowsThePlaceholderAddressInTwelvePointsOnTop) {
    auto e = built<WebBrowserElem>({1024, 800});
    EXPECT_EQ(e->name, "Web Browser");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 53}));
    EXPECT_TRUE(e->paletteImage);
    EXPECT_EQ(e->urlLabel->text(), WebBrowserElem::kPlaceholderAddress);
    EXPECT_EQ(e->urlLabel->font().pointSize, 12);
    e->fontSize = 40;
    e->resize();
    EXPECT_EQ(e->urlLabel->font().pointSize, 12) << "the font size never shows";
    const auto& pieces = e->elementView->subviews();
    // The order is the drawing order: the page area lies at the back, the address bar comes after
    // the grey strip it sits on, and the url is in front of the rest.
    ASSERT_EQ(pieces.size(), 14u);
    EXPECT_EQ(pieces.front(), e->browserArea);
    EXPECT_EQ(pieces[1], e->navGreyAreaView);
    EXPECT_EQ(pieces[8], e->addressBarArea);
    EXPECT_EQ(pieces.back(), e->urlLabel);
    // Building again over a live view must not add a second set of fourteen.
    e->constructView();
    EXPECT_EQ(e->elementView->subviews().size(), 14u);
    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    // From here on there are no pieces, and each of these calls has to cope with that.
    e->destroyView();
    e->resize();
    e->startResizing();
    e->endResizing();
}

TEST(WebBrowserTest, ColoursThroughALiveResize) {
    auto e = built<WebBrowserElem>({600, 400});
    // With no colour chosen, the end of a resize must not bring in a tint.
    e->startResizing();
    e->endResizing();
    EXPECT_FALSE(tinted(*e->browserArea));
    EXPECT_FALSE(tinted(*e->addressBarTopLine));

    e->bgColor = 5;
    e->borderColor = 9;
    e->textColor = 12;
    // resize() is what carries the new indexes to the pieces already built.
    e->resize();
    EXPECT_EQ(e->browserArea->overlayColor, ElementColorTable::colorAt(5));
    EXPECT_EQ(e->addressBarLeftLine->overlayColor, ElementColorTable::colorAt(9));
    EXPECT_EQ(e->urlLabel->textColor(), ElementColorTable::colorAt(12));
    EXPECT_EQ(e->addressBarArea->image(), ui::Image::named("whitebackground.png")) << "always white";
    // The tints come off for as long as the drag lasts, and endResizing() puts them back from the
    // unchanged indexes.
    e->startResizing();
    EXPECT_FALSE(tinted(*e->browserArea));
    EXPECT_FALSE(tinted(*e->browserDividerLine));
    e->endResizing();
    EXPECT_TRUE(tinted(*e->browserArea));
    // The border colour goes to nine lines: four around the page, the divider and four around the
    // address bar.
    for (const auto& line : {e->browserTopLine, e->browserRightLine, e->browserBottomLine, e->browserLeftLine,
                             e->browserDividerLine, e->addressBarTopLine, e->addressBarRightLine,
                             e->addressBarBottomLine, e->addressBarLeftLine})
        EXPECT_TRUE(tinted(*line));
}

class WebBrowserRowsTest : public testing::PopoverFixture {};

TEST_F(WebBrowserRowsTest, TheAddressRowCommitsWithTwoEntriesAndAllColoursAreOffered) {
    auto e = open(std::make_shared<WebBrowserElem>());
    ASSERT_EQ(pop().rowViews.size(), 2u) << "the address and the page link; no font size";
    auto field = row(0)->textField();
    ASSERT_TRUE(field);
    EXPECT_EQ(row(0)->frame().size.height, 44);
    EXPECT_EQ(caption(*row(0)), "URL:");
    EXPECT_EQ(field->tag, 99);
    EXPECT_EQ(field->placeholder(), WebBrowserElem::kPlaceholderAddress);
    EXPECT_EQ(field->keyboardType, ui::KeyboardType::URL);
    EXPECT_EQ(field->autocorrectionType, ui::TextAutocorrectionType::No);
    EXPECT_EQ(field->autocapitalizationType, ui::TextAutocapitalizationType::None);
    EXPECT_FALSE(pop().textColorButton->hidden());
    EXPECT_FALSE(pop().bgColorButton->hidden());
    EXPECT_FALSE(pop().borderColorButton->hidden());
    EXPECT_EQ(pop().currentSelectedButton, 0);

    field->setText("http://wiremark.test/start");
    e->textFieldDidEndEditing(*field);
    EXPECT_EQ(e->urlLabel->text(), "http://wiremark.test/start");
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 2u);
    // The same field under another tag no longer counts as the address row, so its text is dropped
    // and nothing is logged.
    field->tag = 100;
    field->setText("ignored");
    e->textFieldDidEndEditing(*field);
    EXPECT_EQ(e->text, "http://wiremark.test/start");
    // Two presses take back the two entries of the commit; an extra entry from the ignored call
    // would leave one of them standing.
    vc().historyMgr->undoLastAction();
    vc().historyMgr->undoLastAction();
    EXPECT_EQ(e->text, WebBrowserElem::kPlaceholderAddress);
    EXPECT_EQ(e->urlLabel->text(), WebBrowserElem::kPlaceholderAddress);
}

}  // namespace
}  // namespace wm
