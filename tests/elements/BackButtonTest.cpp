// The back button: its pieces at rest, flipped and with marker snaps, colours on the text only,
// the "Flip:" switch with its undo entry, copies and store round trips.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ios/BackButtonElem.h"
#include "model/ElementColorTable.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Switch.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using ui::Rect;

// A half turn in float leaves the bounding box a hair off.
void expectNear(Rect got, Rect want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-4f);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-4f);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-4f);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-4f);
}

bool turned(const ui::View& v) {
    // A half turn has a and d both at -1, while an unturned view has them at 1, so each sum is
    // about 0 or 2. The tolerance takes up the rounding of the float turn.
    return std::abs(v.transform().a + 1) < 1e-4f && std::abs(v.transform().d + 1) < 1e-4f;
}

TEST(BackButtonTest, PiecesAtRestFlippedAndSnapped) {
    struct Case {
        const char* name;
        bool flipped;
        int marker;
        ui::Point adjustment;
        // The 10-wide arrow takes the left end at rest, so the area starts at 12 + 10 = 22 and its
        // closing line stands at 22 + 55 = 77. Flipping puts that line at 22 and the arrow at 77,
        // and moves neither the area nor the label.
        Rect area, top, bottom, side, arrow, label;
    };
    // clang-format off
    const Case cases[] = {
        {"at rest",
         false,
         -1,
         {},
         {22, 12, 55, 26},
         {22, 12, 55, 3},
         {22, 35, 55, 3},
         {77, 12, 3, 26},
         {12, 12, 10, 26},
         {32, 12, 45, 26}},
        {"flipped",
         true,
         -1,
         {},
         {22, 12, 55, 26},
         {22, 12, 55, 3},
         {22, 35, 55, 3},
         {22, 12, 3, 26},
         {77, 12, 10, 26},
         {32, 12, 45, 26}},
        {"bottom-right snapped",
         false,
         4,
         {5, 2},
         {22, 12, 60, 28},
         {22, 12, 60, 3},
         {22, 37, 60, 3},
         {82, 12, 3, 28},
         {12, 12, 10, 28},
         {32, 12, 50, 26}},
        {"top-left snapped, flipped",
         true,
         0,
         {3, 4},
         {25, 16, 52, 22},
         {25, 16, 52, 3},
         {25, 35, 52, 3},
         {25, 16, 3, 22},
         {77, 16, 10, 22},
         {35, 16, 42, 26}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = std::make_shared<BackButtonElem>();
        e->isOn = c.flipped;
        e->constructView();
        // The snap is handed over after the build, so resize() has to apply it. Marker 4 with (5,
        // 2) takes the area from 55 by 26 to 60 by 28. Marker 0 with (3, 4) moves its corner from
        // (22, 12) to (25, 16) and takes the same amounts off the size, leaving 52 by 22.
        e->elementView->lastHitResizer = c.marker;
        e->elementView->alignmentAdjustment = c.adjustment;
        e->resize();
        // The element view keeps its size through a snap, and the label keeps its height of 26
        // even where the area becomes 28 or 22 high.
        EXPECT_EQ(e->elementView->frame().size, (ui::Size{90, 51}));
        EXPECT_EQ(e->backButtonArea->frame(), c.area);
        EXPECT_EQ(e->backButtonTopLine->frame(), c.top);
        EXPECT_EQ(e->backButtonBottomLine->frame(), c.bottom);
        EXPECT_EQ(e->backButtonRightLine->frame(), c.side);
        expectNear(e->backButtonLeftLine->frame(), c.arrow);
        EXPECT_EQ(turned(*e->backButtonLeftLine), c.flipped);
        EXPECT_EQ(e->backButtonLabel->frame(), c.label);
    }
}

TEST(BackButtonTest, NotFlippedWhenNewAndOnlyTheTextTakesAColour) {
    auto e = std::make_shared<BackButtonElem>();
    EXPECT_FALSE(e->isOn);
    EXPECT_EQ(e->name, "Back Button");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 30}));
    e->textColor = 7;
    e->bgColor = 3;
    e->borderColor = 9;
    e->constructView();
    EXPECT_EQ(e->backButtonLabel->text(), "Back");
    EXPECT_EQ(e->backButtonLabel->textColor(), ElementColorTable::colorAt(7));
    EXPECT_EQ(e->backButtonArea->image(), ui::Image::named("whitebackground.png"));
    EXPECT_EQ(e->backButtonArea->backgroundColor(), ui::Color::clear());
    // A live resize must leave the area's picture in place, and its end is no occasion to bring in
    // the background colour stored above.
    e->startResizing();
    e->endResizing();
    EXPECT_EQ(e->backButtonArea->image(), ui::Image::named("whitebackground.png"));
    const auto& pieces = e->elementView->subviews();
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces.front(), e->backButtonArea);
    EXPECT_EQ(pieces[4], e->backButtonLeftLine);
    EXPECT_EQ(pieces.back(), e->backButtonLabel);

    // A flipped button, copied and stored, is built with its arrow turned.
    e->isOn = true;
    std::vector<std::uint8_t> bytes;
    // The copy is what gets stored, so isOn must survive both copyWithZone() and the round trip
    // for the arrow to come back turned.
    const auto back = testing::storedAndReadBack({e->copyWithZone()}, bytes);
    ASSERT_EQ(back.size(), 1u);
    auto read = std::dynamic_pointer_cast<BackButtonElem>(back[0]);
    ASSERT_TRUE(read);
    read->constructView();
    EXPECT_TRUE(turned(*read->backButtonLeftLine));

    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    // Repeating destroyView() and then laying out must both cope with a button that has no pieces
    // left.
    e->destroyView();
    e->resize();
}

class BackButtonRowsTest : public testing::PopoverFixture {};

TEST_F(BackButtonRowsTest, TheFlipSwitchLogsOnceAndUndoPutsTheArrowBack) {
    auto e = open(std::make_shared<BackButtonElem>());
    ASSERT_EQ(pop().rowViews.size(), 4u);
    auto flip = row(2);
    ASSERT_TRUE(flip->switchControl());
    EXPECT_EQ(flip->frame().size.height, 44);
    EXPECT_EQ(flip->switchControl()->frame(), (Rect{100, 10, 50, 28}));
    EXPECT_FALSE(flip->switchControl()->isOn());
    EXPECT_EQ(row(0)->textField()->placeholder(), "Text");
    EXPECT_TRUE(pop().bgColorButton->hidden());

    flip->switchControl()->setOn(true);
    flip->switchControl()->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_TRUE(e->isOn);
    EXPECT_EQ(e->backButtonLeftLine->frame().origin.x, 77);
    // One flip adds one entry. Undoing it must lay the pieces out again as well as reset isOn,
    // which the arrow's place and transform show.
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 1u);
    vc().historyMgr->undoLastAction();
    EXPECT_FALSE(e->isOn);
    EXPECT_EQ(e->backButtonLeftLine->frame().origin.x, 12);
    EXPECT_FALSE(turned(*e->backButtonLeftLine));
}

}  // namespace
}  // namespace wm
