// The on/off switch and the slider: their pieces for a few sizes, states and marker snaps, the
// switch rows with their undo entries, the markers the slider offers, copies and store round trips.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ios/OnOffSwitchElem.h"
#include "elements/ios/SliderElem.h"
#include "elements/ios/iPadFrameElem.h"
#include "elements/ios/iPadKeyboardElem.h"
#include "elements/ios/iPhoneFrameElem.h"
#include "elements/ios/iPhoneKeyboardElem.h"
#include "model/ElementColorTable.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "platform/base/Format.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Switch.h"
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

// Builds the switch and the slider with a chosen state and size, checks their pieces, then makes
// the same changes through the popover rows. For the switch, isOn is the source: the word, its
// default shade, the grey picture and the filled side are worked out from it. For the slider,
// isRotated decides the layout and which markers are offered, while doRotate also swaps the sides.
// The row tests add the undo entry, and the last one ties a changed size to the popover's width
// and height fields, which write their text back when left.
TEST(OnOffSwitchTest, PiecesForStatesSizesAndSnaps) {
    struct Case {
        const char* name;
        ui::Size size;
        bool on;
        int marker;
        ui::Point adjustment;
        Rect selected, divider, area, rightLine;
    };
    // The filled part takes 60 percent of the width: 60 of 100, 120 of 200. When on it starts at
    // the left, with the divider at 12 + 60 = 72; when off it ends at the right, so 112 - 60 = 52
    // and 212 - 120 = 92, with the divider on its left end. The snap moves the left and top edges
    // in by 4 and 2 but leaves the filled part 60 wide, putting the divider at 16 + 60 = 76.
    const Case cases[] = {
        {"new, on",
         {100, 28},
         true,
         -1,
         {},
         {12, 12, 60, 28},
         {72, 12, 3, 28},
         {12, 12, 100, 28},
         {112, 12, 3, 28}},
        {"off",
         {100, 28},
         false,
         -1,
         {},
         {52, 12, 60, 28},
         {52, 12, 3, 28},
         {12, 12, 100, 28},
         {112, 12, 3, 28}},
        {"wide, off",
         {200, 40},
         false,
         -1,
         {},
         {92, 12, 120, 40},
         {92, 12, 3, 40},
         {12, 12, 200, 40},
         {212, 12, 3, 40}},
        {"top-left snapped",
         {100, 28},
         true,
         0,
         {4, 2},
         {16, 14, 60, 26},
         {76, 14, 3, 26},
         {16, 14, 96, 26},
         {112, 14, 3, 26}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = std::make_shared<OnOffSwitchElem>();
        e->isOn = c.on;
        e->size = c.size;
        e->constructView();
        e->elementView->lastHitResizer = c.marker;
        e->elementView->alignmentAdjustment = c.adjustment;
        // The marker and its adjustment were set after the build, so they need this second layout
        // to show.
        e->resize();
        EXPECT_EQ(e->onOffSwitchSelectedArea->frame(), c.selected);
        EXPECT_EQ(e->onOffSwitchLabel->frame(), c.selected);
        EXPECT_EQ(e->onOffSwitchMidLine->frame(), c.divider);
        EXPECT_EQ(e->onOffSwitchArea->frame(), c.area);
        EXPECT_EQ(e->onOffSwitchRightLine->frame(), c.rightLine);
        EXPECT_EQ(e->onOffSwitchLabel->text(), c.on ? "On" : "Off");
        EXPECT_EQ(e->onOffSwitchLabel->textColor(), c.on ? ui::Color::whiteColor() : ui::Color::lightGray());
        EXPECT_EQ(e->onOffSwitchSelectedArea->image(),
                  ui::Image::named(c.on ? "grey_555.png" : "grey_ccc.png"));
    }
}

TEST(OnOffSwitchTest, NewSwitchBuildsInOrderAndAStoredWrongWordIsPutRight) {
    auto e = built<OnOffSwitchElem>({100, 28});
    EXPECT_EQ(e->name, "On / Off Switch");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 30}));
    EXPECT_EQ(e->fontSize, 20);
    EXPECT_TRUE(e->paletteImage);
    const auto& pieces = e->elementView->subviews();
    // The order is back to front: the box lies under the filled part, and the word comes last so
    // that no other piece covers it.
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(pieces[0], e->onOffSwitchArea);
    EXPECT_EQ(pieces[1], e->onOffSwitchSelectedArea);
    EXPECT_EQ(pieces[5], e->onOffSwitchMidLine);
    EXPECT_EQ(pieces[6], e->onOffSwitchLeftLine);
    EXPECT_EQ(pieces[7], e->onOffSwitchLabel);
    EXPECT_EQ(e->onOffSwitchLabel->font(), ui::Font::boldSystemFont(20));
    // A chosen text colour shows in either state; without one the word keeps the state's shade.
    e->textColor = 7;
    e->resize();
    EXPECT_EQ(e->onOffSwitchLabel->textColor(), ElementColorTable::colorAt(7));
    e->isOn = false;
    // doOnOff does not toggle; it brings the pieces in line with the isOn that was set just
    // before.
    e->doOnOff();
    EXPECT_EQ(e->onOffSwitchLabel->textColor(), ElementColorTable::colorAt(7));
    // 0 stands for no chosen colour and is not looked up in the table, so the word turns light
    // gray, the switch being off.
    e->textColor = 0;
    e->resize();
    EXPECT_EQ(e->onOffSwitchLabel->textColor(), ui::Color::lightGray());
    e->isOn = true;
    e->doOnOff();
    EXPECT_EQ(e->onOffSwitchLabel->textColor(), ui::Color::whiteColor());

    auto stored = std::make_shared<OnOffSwitchElem>();
    stored->isOn = false;
    // The word contradicts the flag here. The build goes by isOn and corrects the element's own
    // text as well as the label.
    stored->text = "On";
    stored->textColor = 13;
    stored->constructView();
    EXPECT_EQ(stored->text, "Off");
    EXPECT_EQ(stored->onOffSwitchLabel->text(), "Off");
    EXPECT_EQ(stored->onOffSwitchLabel->textColor(), ElementColorTable::colorAt(13));
    stored->destroyView();
    EXPECT_TRUE(stored->elementView->subviews().empty());
    stored->destroyView();
    stored->resize();
    stored->startResizing();
    stored->endResizing();
    stored->doOnOff();
}

TEST(OnOffSwitchTest, BackgroundTintsTheBoxAndBorderTheDividerThroughALiveResize) {
    auto e = built<OnOffSwitchElem>({100, 28});
    e->bgColor = 4;
    e->resize();
    EXPECT_EQ(e->onOffSwitchArea->overlayColor, ElementColorTable::colorAt(4));
    // The filled part is a plain image view without an overlay, so its grey can go on telling the
    // state.
    EXPECT_FALSE(dynamic_cast<TintedUIImageView*>(e->onOffSwitchSelectedArea.get())) << "never tinted";
    EXPECT_FALSE(tinted(*e->onOffSwitchMidLine));
    // The overlay comes off for the live resize and goes back at its end; the lines, with no
    // border colour yet, must gain none.
    e->startResizing();
    EXPECT_FALSE(tinted(*e->onOffSwitchArea));
    e->endResizing();
    EXPECT_TRUE(tinted(*e->onOffSwitchArea));
    EXPECT_FALSE(tinted(*e->onOffSwitchTopLine)) << "no border colour";
    e->borderColor = 9;
    e->resize();
    for (const auto& line : {e->onOffSwitchTopLine, e->onOffSwitchRightLine, e->onOffSwitchBottomLine,
                             e->onOffSwitchLeftLine, e->onOffSwitchMidLine})
        EXPECT_EQ(line->overlayColor, ElementColorTable::colorAt(9));
}

TEST(SliderTest, PiecesHorizontalAndVertical) {
    struct Case {
        const char* name;
        bool vertical;
        ui::Size size;
        Rect filled, white, knob, top, bottom, left, right;
    };
    // The track is 10 thick and centred across the 25: 12 + (25 - 10) / 2 = 19.5, with the lower
    // line at 19.5 + 10 - 3 = 26.5. The two halves meet at 12 + 50 = 62. The vertical row is the
    // same with x and y, width and height swapped, so sliderTopLine then runs down the left side
    // and sliderLeftLine lies across the top.
    const Case cases[] = {
        {"horizontal",
         false,
         {100, 25},
         {12, 19.5f, 50, 10},
         {62, 19.5f, 50, 10},
         {50, 12, 25, 25},
         {12, 19.5f, 100, 3},
         {12, 26.5f, 100, 3},
         {12, 19.5f, 3, 10},
         {112, 19.5f, 3, 10}},
        {"vertical",
         true,
         {25, 100},
         {19.5f, 12, 10, 50},
         {19.5f, 62, 10, 50},
         {12, 50, 25, 25},
         {19.5f, 12, 3, 100},
         {26.5f, 12, 3, 100},
         {19.5f, 12, 10, 3},
         {19.5f, 112, 10, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = std::make_shared<SliderElem>();
        e->isRotated = c.vertical;
        // The size is given upright already: setting isRotated by hand does not swap the sides,
        // that is doRotate's part.
        e->size = c.size;
        e->constructView();
        EXPECT_EQ(e->sliderDarkArea->frame(), c.filled);
        EXPECT_EQ(e->sliderArea->frame(), c.white);
        EXPECT_EQ(e->sliderKnob->frame(), c.knob);
        EXPECT_EQ(e->sliderTopLine->frame(), c.top);
        EXPECT_EQ(e->sliderBottomLine->frame(), c.bottom);
        EXPECT_EQ(e->sliderLeftLine->frame(), c.left);
        EXPECT_EQ(e->sliderRightLine->frame(), c.right);
    }
    auto e = built<SliderElem>({100, 25});
    e->doRotate();
    EXPECT_EQ(e->size, (ui::Size{25, 100}));
    const auto& pieces = e->elementView->subviews();
    ASSERT_EQ(pieces.size(), 7u);
    EXPECT_EQ(pieces.front(), e->sliderArea);
    EXPECT_EQ(pieces.back(), e->sliderKnob);
    e->bgColor = 3;
    e->borderColor = 6;
    e->resize();
    e->startResizing();
    EXPECT_FALSE(tinted(*e->sliderDarkArea));
    e->endResizing();
    EXPECT_TRUE(tinted(*e->sliderDarkArea));
    EXPECT_TRUE(tinted(*e->sliderLeftLine));
    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    e->destroyView();
    e->resize();
}

TEST(SliderTest, OffersOnlyTheEndsOfItsTrack) {
    SliderElem e;
    using M = ResizeMarker;
    // The answers are collected in this order, so Right stands before Left in the expected lists.
    const M all[] = {M::TopLeft,     M::Top,    M::TopRight,   M::Right,
                     M::BottomRight, M::Bottom, M::BottomLeft, M::Left};
    auto offered = [&] {
        std::vector<M> yes;
        for (M m : all)
            if (e.canResizeWithMarker(m)) yes.push_back(m);
        return yes;
    };
    EXPECT_EQ(offered(), (std::vector<M>{M::Right, M::Left}));
    e.size = {300, 150};
    EXPECT_EQ(offered(), (std::vector<M>{M::Right, M::Left}));
    // The size is still wider than tall, so it is the flag and not the shape that picks Top and
    // Bottom.
    e.isRotated = true;
    EXPECT_EQ(offered(), (std::vector<M>{M::Top, M::Bottom}));
    e.isLocked = true;
    EXPECT_TRUE(offered().empty());
}

class SwitchSliderRowsTest : public testing::PopoverFixture {};

TEST_F(SwitchSliderRowsTest, TheSwitchRowFlipsTheStateWithOneEntryThatUndoesToTheBuiltLook) {
    auto e = open(std::make_shared<OnOffSwitchElem>());
    auto& pop = *vc().elementPropVC;
    ASSERT_EQ(pop.rowViews.size(), 3u) << "font size, switch, page link";
    auto control = row(1)->switchControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->frame(), (Rect{100, 10, 50, 28}));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(row(1)->subviews().at(1))->text(), "Switch:");
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(pop.currentSelectedButton, 0);
    EXPECT_FALSE(pop.borderColorButton->hidden());

    control->setOn(false);
    control->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_FALSE(e->isOn);
    EXPECT_EQ(e->text, "Off");
    EXPECT_EQ(e->onOffSwitchLabel->text(), "Off");
    EXPECT_EQ(e->onOffSwitchSelectedArea->frame().origin.x, 52);
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 1u);
    // The control still says off and so does the element, so the handler finds no difference and
    // logs nothing.
    control->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 1u) << "no entry without a change";

    vc().historyMgr->undoLastAction();
    // A newly built switch is the yardstick: undo has to bring back the word, its shade, the
    // picture and the frame along with the flag.
    auto fresh = built<OnOffSwitchElem>({100, 28});
    EXPECT_TRUE(e->isOn);
    EXPECT_EQ(e->onOffSwitchLabel->text(), fresh->onOffSwitchLabel->text());
    EXPECT_EQ(e->onOffSwitchLabel->textColor(), fresh->onOffSwitchLabel->textColor());
    EXPECT_EQ(e->onOffSwitchSelectedArea->image(), fresh->onOffSwitchSelectedArea->image());
    EXPECT_EQ(e->onOffSwitchSelectedArea->frame(), fresh->onOffSwitchSelectedArea->frame());
}

TEST_F(SwitchSliderRowsTest, TheVerticalRowTurnsTheSliderAndOnlyTheEndMarkersShow) {
    auto e = open(std::make_shared<SliderElem>());
    auto& pop = *vc().elementPropVC;
    ASSERT_EQ(pop.rowViews.size(), 2u) << "vertical, page link";
    EXPECT_TRUE(pop.textColorButton->hidden());
    EXPECT_EQ(pop.currentSelectedButton, 1);
    auto shownMarkers = [&] {
        std::vector<int> shown;
        for (size_t i = 0; i < e->resizerMarkerViews.size(); ++i)
            if (!e->resizerMarkerViews[i]->hidden()) shown.push_back(static_cast<int>(i));
        return shown;
    };
    e->setResizeFrameDisplay();
    // The numbers follow the order of the marker list in the test above: 3 is Right and 7 is Left,
    // and after the turn 1 is Top and 5 is Bottom.
    EXPECT_EQ(shownMarkers(), (std::vector<int>{3, 7}));

    auto control = row(0)->switchControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->frame(), (Rect{110, 10, 50, 28}));
    control->setOn(true);
    control->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_TRUE(e->isRotated);
    EXPECT_EQ(e->size, (ui::Size{25, 100}));
    // The test does not ask for a new marker display here, so the turn itself has to refresh it.
    EXPECT_EQ(shownMarkers(), (std::vector<int>{1, 5}));
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 1u);

    e->size = {150, 300};
    e->resize();
    EXPECT_EQ(shownMarkers(), (std::vector<int>{1, 5})) << "stretched, still only its ends";
    // Puts back the size that the turn left, as the 150 by 300 above was set by hand; undo then
    // starts from the state its entry was made for.
    e->size = {25, 100};
    vc().historyMgr->undoLastAction();
    EXPECT_FALSE(e->isRotated);
    EXPECT_EQ(e->size, (ui::Size{100, 25}));

    e->isLocked = true;
    e->setResizeFrameDisplay();
    // A resize after the lock must not bring the markers back.
    e->resize();
    EXPECT_TRUE(shownMarkers().empty());
}

// Every row that changes the size shows the new size in the popover's fields at once, so that
// leaving a field afterwards cannot write the old size back.
TEST_F(SwitchSliderRowsTest, RowsThatChangeTheSizeShowItInTheSizeFields) {
    struct Case {
        const char* name;
        std::function<ElementPtr()> make;
    };
    const Case cases[] = {
        {"slider", [] { return std::make_shared<SliderElem>(); }},
        {"iPhone", [] { return std::make_shared<iPhoneFrameElem>(); }},
        {"iPad", [] { return std::make_shared<iPadFrameElem>(); }},
        {"iPhone keyboard", [] { return std::make_shared<iPhoneKeyboardElem>(); }},
        {"iPad keyboard", [] { return std::make_shared<iPadKeyboardElem>(); }},
    };
    // Rounds before printing because %0.0f on its own sends an exact half to the even number: 2.5
    // would print as 2, while std::round makes it 3.
    const auto shown = [](float side) { return ui::stringWithFormat("%0.0f", std::round(side)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = open(c.make());
        const ui::Size before = e->size;
        flip(*row(0));  // each turns on its first row
        // Stops here if the row did not turn the element; the later checks could otherwise pass
        // with an unchanged size.
        ASSERT_NE(e->size, before);
        auto& pop = *vc().elementPropVC;
        EXPECT_EQ(pop.widthTextField->text(), shown(e->size.width));
        EXPECT_EQ(pop.heightTextField->text(), shown(e->size.height));
        const ui::Size turned = e->size;
        // Leaving a field writes its text back as the size. The text has no decimals, which is why
        // the checks below allow 0.5.
        pop.textFieldDidEndEditing(*pop.widthTextField);
        pop.textFieldDidEndEditing(*pop.heightTextField);
        EXPECT_NEAR(e->size.width, turned.width, 0.5f) << "leaving the fields keeps the turned size";
        EXPECT_NEAR(e->size.height, turned.height, 0.5f);
        // The element is unselected before it leaves the page, so the next one opens with no
        // selection carried over.
        vc().unselectAllControls();
        p->removeElementFromPage(e);
    }
}

}  // namespace
}  // namespace wm
