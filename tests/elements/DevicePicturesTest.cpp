// Device frames and keyboards: their defaults and picture over the content, turning (frames
// trade sides, keyboards take back their proportions), the proportional corner drag, the markers
// they offer and show, the orientation row with its undo entry, copies and store round trips.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ios/iPadFrameElem.h"
#include "elements/ios/iPadKeyboardElem.h"
#include "elements/ios/iPhoneFrameElem.h"
#include "elements/ios/iPhoneKeyboardElem.h"
#include "model/GroupedElement.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "platform/graphics/Image.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Switch.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using M = ResizeMarker;
using ui::Rect;
using ui::Size;

using Maker = std::function<std::shared_ptr<DevicePicture>()>;

// Gives a factory rather than an element, so a test table can list a class once and each call
// still gets a new element that no earlier case has changed. The lambda returns a shared pointer
// to T, which std::function converts to one of DevicePicture, so T must derive from it.
template <typename T>
Maker maker() {
    return [] { return std::make_shared<T>(); };
}

// What one device class starts with and shows. The caption names the orientation the switch turns
// the element to: the iPad frame starts wider than high (1178 by 922), so its row reads Portrait,
// while the other three read Landscape. The button height goes with a fixed width of 80 in the
// check of getButtonSize.
struct Kind {
    const char* className;
    Maker make;
    const char* name;
    Size size;
    float buttonHeight;
    const char* palette;
    const char* picture;
    const char* turnedPicture;
    const char* caption;
};

const Kind kKinds[] = {
    {"iPhoneFrameElem",
     maker<iPhoneFrameElem>(),
     "iPhone",
     {360, 675},
     120,
     "pal_obj_iphone.png",
     "obj_iphone.png",
     "obj_iphone2.png",
     "Landscape:"},
    {"iPadFrameElem",
     maker<iPadFrameElem>(),
     "iPad",
     {1178, 922},
     65,
     "pal_obj_ipad.png",
     "obj_ipad.png",
     "obj_ipad2.png",
     "Portrait:"},
    {"iPhoneKeyboardElem",
     maker<iPhoneKeyboardElem>(),
     "iPhone Keyboard",
     {320, 215},
     40,
     "pal_obj_iphone_kb.png",
     "obj_iphone_portrait_kb.png",
     "obj_iphone_landscape_kb.png",
     "Landscape:"},
    {"iPadKeyboardElem",
     maker<iPadKeyboardElem>(),
     "iPad Keyboard",
     {768, 264},
     40,
     "pal_obj_ipad_kb.png",
     "obj_ipad_portrait_kb.png",
     "obj_ipad_landscape_kb.png",
     "Landscape:"},
};

// Relies on the picture being the first piece of the element's view, behind any resize markers, so
// it also works on a selected element. Null when nothing is built or the first piece is not an
// image view. The pointer is not owned, so fetch it again after each constructView or destroyView.
ui::ImageView* pictureOf(const Element& e) {
    const auto& pieces = e.elementView->subviews();
    return pieces.empty() ? nullptr : dynamic_cast<ui::ImageView*>(pieces.front().get());
}

TEST(DevicePicturesTest, DefaultsAndThePictureStretchedOverTheContent) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.className);
        auto e = k.make();
        EXPECT_EQ(e->className(), k.className);
        EXPECT_EQ(e->name, k.name);
        EXPECT_EQ(e->size, k.size);
        EXPECT_EQ(e->getButtonSize(), (Size{80, k.buttonHeight}));
        EXPECT_EQ(e->paletteImage, ui::Image::named(k.palette));
        // Two missing pictures would compare equal as nulls, so each comparison by name is paired
        // with a check that the picture was found.
        EXPECT_TRUE(e->paletteImage);
        EXPECT_FALSE(e->isRotated);
        EXPECT_EQ(e->text, "");
        EXPECT_EQ(e->fontSize, 14);

        e->position = {100, 50};
        e->constructView();
        ASSERT_EQ(e->elementView->subviews().size(), 1u);
        auto* picture = pictureOf(*e);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->image(), ui::Image::named(k.picture));
        EXPECT_TRUE(picture->image());
        EXPECT_TRUE(ui::Image::named(k.turnedPicture));
        // The content starts 12 inside the element's view, and the view is 25 larger than the
        // content each way. At position {100, 50} the view therefore starts at {88, 38}, while the
        // picture stays at {12, 12} in the view's own coordinates.
        EXPECT_EQ(picture->frame(), (Rect{12, 12, k.size.width, k.size.height}));
        EXPECT_EQ(e->elementView->frame(), (Rect{88, 38, k.size.width + 25, k.size.height + 25}));
        e->constructView();
        EXPECT_EQ(e->elementView->subviews().size(), 1u) << "building twice builds once";
        picture = pictureOf(*e);  // the second build made a new picture view
        ASSERT_TRUE(picture);

        // Snaps of a live drag move the picture's edges with the content.
        e->elementView->lastHitResizer = 0;
        e->elementView->alignmentAdjustment = {4, 6};
        e->resize();
        // Marker 0 moves the left and top edges: the snap {4, 6} shifts the origin from 12 to 16
        // and 18 and takes 4 and 6 off the size, so the right and bottom edges stay put. Marker 4
        // below moves the opposite edges, so the origin stays at 12 and the snap {5, -2} is added
        // to the size. The element's own size is the same in both.
        EXPECT_EQ(picture->frame(), (Rect{16, 18, k.size.width - 4, k.size.height - 6}));
        e->elementView->lastHitResizer = 4;
        e->elementView->alignmentAdjustment = {5, -2};
        e->resize();
        EXPECT_EQ(picture->frame(), (Rect{12, 12, k.size.width + 5, k.size.height - 2}));

        e->destroyView();
        EXPECT_TRUE(e->elementView->subviews().empty());
        // With the pieces gone, a second destroy and each call that would touch the picture must
        // get by without one. Nothing is compared here; the calls only have to return.
        e->destroyView();
        e->changeImage();
        e->resize();
        e->doRotate();
    }
    // The area accessor gives null before the first constructView, and afterwards the same view
    // that pictureOf finds.
    EXPECT_EQ(iPhoneFrameElem().iPhoneFrameArea(), nullptr);
    iPadFrameElem pad;
    pad.constructView();
    EXPECT_EQ(pad.iPadFrameArea(), pictureOf(pad));
}

// Each case turns the element from its start size to the given orientations in order.
TEST(DevicePicturesTest, FramesTradeSidesAndKeyboardsTakeBackTheirProportions) {
    struct Turn {
        bool rotated;
        Size size;
    };
    struct Case {
        const char* name;
        Maker make;
        Size start;
        std::vector<Turn> turns;
    };
    // A frame swaps its sides whatever they are, so 300 by 200 becomes 200 by 300. A keyboard
    // keeps its width and takes its height from the proportions of the new orientation, ignoring
    // the old height: 320 by 400 turns to 320 by 108. For the iPad keyboard at width 1024, that is
    // 1024 * 262.5 / 768 = 350 turned and 1024 * 264 / 768 = 352 turned back.
    const Case cases[] = {
        {"iPad frame", maker<iPadFrameElem>(), {1178, 922}, {{true, {922, 1178}}, {false, {1178, 922}}}},
        {"stretched iPhone frame", maker<iPhoneFrameElem>(), {300, 200}, {{true, {200, 300}}}},
        {"iPhone keyboard",
         maker<iPhoneKeyboardElem>(),
         {320, 215},
         {{true, {320, 108}}, {false, {320, 215}}}},
        {"stretched iPhone keyboard",
         maker<iPhoneKeyboardElem>(),
         {320, 400},
         {{true, {320, 108}}, {false, {320, 215}}}},
        {"iPad keyboard",
         maker<iPadKeyboardElem>(),
         {1024, 264},
         {{true, {1024, 350}}, {false, {1024, 352}}}},
        {"new iPad keyboard", maker<iPadKeyboardElem>(), {768, 264}, {{true, {768, 262.5f}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = c.make();
        e->size = c.start;
        e->position = {40, 30};
        e->constructView();
        for (const Turn& turn : c.turns) {
            // The flag is set first because doRotate doesn't flip it: the picture, and a
            // keyboard's height, follow the value it finds.
            e->isRotated = turn.rotated;
            e->doRotate();
            EXPECT_EQ(e->size, turn.size);
            EXPECT_EQ(pictureOf(*e)->image(),
                      ui::Image::named(turn.rotated ? e->style().turnedPicture : e->style().picture));
            EXPECT_EQ(e->elementView->frame(), (Rect{28, 18, turn.size.width + 25, turn.size.height + 25}));
        }
    }
}

TEST(DevicePicturesTest, ACornerDragKeepsTheProportions) {
    // Width over height, about 0.533. A drag changes the height by whole points and the width by
    // this share of them.
    const float r = 360.0f / 675;
    struct Case {
        const char* name;
        M marker;
        ui::Point step;
        ui::Point position;
        Size size;
    };
    // Bottom-right and top-left follow the larger of the two steps by magnitude, and dy on a tie:
    // {100, 10} adds 100 to the height and 53.3 to the width. Top-right and bottom-left follow dy
    // alone. A corner on the left or top also moves the position, so the opposite corner stays:
    // top-left with -30 moves the origin to {84, 70}. In the last row the size stops at 3 by 3,
    // yet the position still moves by the full step.
    const Case cases[] = {
        {"bottom-right, larger horizontal", M::BottomRight, {100, 10}, {100, 100}, {360 + 100 * r, 775}},
        {"bottom-right, tie takes dy", M::BottomRight, {-20, 20}, {100, 100}, {360 + 20 * r, 695}},
        {"top-left", M::TopLeft, {10, -30}, {100 - 30 * r, 70}, {360 + 30 * r, 705}},
        {"top-right, horizontal only", M::TopRight, {50, 0}, {100, 100}, {360, 675}},
        {"top-right, up", M::TopRight, {0, -60}, {100, 40}, {360 + 60 * r, 735}},
        {"top-right ignores dx", M::TopRight, {90, 10}, {100, 110}, {360 - 10 * r, 665}},
        {"bottom-left", M::BottomLeft, {-90, 30}, {100 - 30 * r, 100}, {360 + 30 * r, 705}},
        {"middle marker", M::Right, {50, 50}, {100, 100}, {360, 675}},
        {"shrunk past nothing", M::TopLeft, {700, 700}, {100 + 700 * r, 800}, {3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        iPhoneFrameElem e;
        e.position = {100, 100};
        // Built before the drag, so that the last check can see whether resizeWithMarker also laid
        // out the picture.
        e.constructView();
        e.resizeWithMarker(c.marker, c.step);
        EXPECT_FLOAT_EQ(e.position.x, c.position.x);
        EXPECT_FLOAT_EQ(e.position.y, c.position.y);
        EXPECT_FLOAT_EQ(e.size.width, c.size.width);
        EXPECT_FLOAT_EQ(e.size.height, c.size.height);
        EXPECT_EQ(pictureOf(e)->frame().size, e.size) << "laid out after the step";
    }
}

// A flat element read from a file or typed has no ratio; it must not turn its size into NaN.
// Its side of no length starts at the minimum, and the drag keeps the proportions from there.
TEST(DevicePicturesTest, AFlatElementStartsAtTheMinimumAndKeepsItsProportions) {
    struct Case {
        Size flat;
        M marker;
        ui::Point step;
        Size size;
        ui::Point position;
    };
    // A side of zero or less counts as 3 before the ratio is taken. For {200, 0} the ratio is 200
    // / 3, so a step of 6 makes the height 9 and the width 200 + 400 = 600. For {-30, 60} it is 3
    // / 60, so a step of 20 adds 1 to the width and moves the left edge to -1.
    const Case cases[] = {
        {{0, 0}, M::BottomRight, {30, 20}, {33, 33}, {0, 0}},
        {{200, 0}, M::BottomRight, {6, 1}, {600, 9}, {0, 0}},
        {{-30, 60}, M::BottomLeft, {0, 20}, {4, 80}, {-1, 0}},
        {{0, 0}, M::TopLeft, {10, -5}, {3, 3}, {10, 10}},
    };
    for (const Case& c : cases) {
        iPadKeyboardElem e;
        e.size = c.flat;
        e.resizeWithMarker(c.marker, c.step);
        EXPECT_FLOAT_EQ(e.size.width, c.size.width);
        EXPECT_FLOAT_EQ(e.size.height, c.size.height);
        EXPECT_FLOAT_EQ(e.position.x, c.position.x);
        EXPECT_FLOAT_EQ(e.position.y, c.position.y);
    }
}

TEST(DevicePicturesTest, MembersOfAGroupStretchWithItAndOfferEveryMarker) {
    auto frame = std::make_shared<iPhoneFrameElem>();
    frame->position = {12, 12};
    auto g = std::make_shared<GroupedElement>();
    g->size = {400, 700};
    frame->group = g;
    g->elementsInGroup.push_back(frame);
    EXPECT_TRUE(frame->canResizeWithMarker(M::Right));
    EXPECT_TRUE(frame->canResizeWithMarker(M::Top));
    // The member is stepped while the group is still 400 wide and takes its share of the 40: 360 *
    // 440 / 400 = 396. Within a group the middle markers work and the height stays as it was,
    // unlike for a frame on its own.
    frame->resizeWithMarker(M::Right, {40, 0});
    g->resizeWithMarker(M::Right, {40, 0});
    EXPECT_FLOAT_EQ(frame->size.width, 396);
    EXPECT_FLOAT_EQ(frame->size.height, 675) << "the ratio is not kept";
    frame->isLocked = true;
    EXPECT_FALSE(frame->canResizeWithMarker(M::TopLeft));
}

class DevicePicturesOnPageTest : public testing::PopoverFixture {
  protected:
    // One flag per marker view in marker order, so comparing with a list of eight also checks that
    // eight views exist.
    static std::vector<bool> shownMarkers(const Element& e) {
        std::vector<bool> shown;
        for (const auto& m : e.resizerMarkerViews) shown.push_back(!m->hidden());
        return shown;
    }
};

TEST_F(DevicePicturesOnPageTest, OnlyTheCornersShowAndStartADrag) {
    auto e = put(std::make_shared<iPadFrameElem>());
    e->enterSelectedMode();
    // Even marker numbers are the corners and odd ones the middles of the sides.
    const std::vector<bool> corners = {true, false, true, false, true, false, true, false};
    EXPECT_EQ(shownMarkers(*e), corners) << "not even on a frame this large";
    e->resize();
    EXPECT_EQ(shownMarkers(*e), corners);
    for (int m = 0; m < 8; ++m) EXPECT_EQ(e->canResizeWithMarker(resizeMarkerFromInt(m)), m % 2 == 0) << m;
    EXPECT_EQ(e->elementView->subviews().back(), e->resizerMarkerViews[6]) << "corners in front";

    e->isLocked = true;
    // The lock shows in the markers after a resize. Further down, the element is unlocked but no
    // longer selected, and a resize must not bring them back.
    e->resize();
    EXPECT_EQ(shownMarkers(*e), std::vector<bool>(8, false));
    for (int m = 0; m < 8; ++m) EXPECT_FALSE(e->canResizeWithMarker(resizeMarkerFromInt(m))) << m;
    e->exitSelectedMode();
    e->isLocked = false;
    e->resize();
    EXPECT_EQ(shownMarkers(*e), std::vector<bool>(8, false));
}

TEST_F(DevicePicturesOnPageTest, TheSwitchTurnsTheElementWithOneUndoEntry) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.className);
        auto e = open(std::static_pointer_cast<DevicePicture>(k.make()));
        auto& pop = this->pop();
        ASSERT_EQ(pop.rowViews.size(), 2u);
        EXPECT_TRUE(pop.colorPanel->hidden());
        auto row = std::dynamic_pointer_cast<PropertyRow>(pop.rowViews[0]);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->frame().size.height, 44);
        EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(row->subviews().at(1))->text(), k.caption);
        // The switch is found by its type, so the test does not depend on its place in the row.
        std::shared_ptr<ui::Switch> control;
        for (const auto& v : row->subviews())
            if (auto s = std::dynamic_pointer_cast<ui::Switch>(v)) control = s;
        ASSERT_TRUE(control);
        EXPECT_EQ(control->frame(), (Rect{110, 10, 50, 28}));
        EXPECT_FALSE(control->isOn());
        EXPECT_EQ(std::dynamic_pointer_cast<PropertyRow>(pop.rowViews[1])->frame().size.height, 64);

        control->setOn(true);
        // The event is sent by hand to run the row's handler, from which both the turn and its
        // single history entry are expected.
        control->sendActionsForControlEvents(ui::ControlEventValueChanged);
        EXPECT_TRUE(e->isRotated);
        EXPECT_EQ(vc().historyMgr->actionHistory.size(), 1u);
        EXPECT_EQ(pictureOf(*e)->image(), ui::Image::named(k.turnedPicture));
        // Kept to compare with the size after redo. The iPad keyboard changes least, from a height
        // of 264 to 262.5.
        const Size turned = e->size;
        EXPECT_EQ(pictureOf(*e)->frame().size, turned);
        EXPECT_NE(turned, k.size);

        vc().historyMgr->undoLastAction();
        EXPECT_FALSE(e->isRotated);
        EXPECT_EQ(e->size, k.size);
        EXPECT_EQ(pictureOf(*e)->image(), ui::Image::named(k.picture));
        EXPECT_EQ(pictureOf(*e)->frame().size, k.size);
        vc().historyMgr->redoNextAction();
        EXPECT_TRUE(e->isRotated);
        EXPECT_EQ(e->size, turned);
        EXPECT_EQ(pictureOf(*e)->image(), ui::Image::named(k.turnedPicture));

        // Clears the selection before the next kind is opened in the same editor.
        vc().unselectAllControls();
    }
}

// A turned element, copied or stored, is built with its turned picture.
TEST(DevicePicturesTest, CopiesAndStoredElementsShowTheTurnedPicture) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.className);
        auto e = k.make();
        // Only the flag is set, without doRotate, so constructView itself has to choose the turned
        // picture. The size stays that of the unturned element.
        e->isRotated = true;
        e->constructView();
        std::vector<std::uint8_t> bytes;
        const auto back = testing::storedAndReadBack({e}, bytes);
        ASSERT_EQ(back.size(), 1u);
        // The first pair spells out its type so that the second can be a plain braced list.
        for (const auto& [which, got] : {std::pair{"copy", e->copyWithZone()}, {"read", back[0]}}) {
            SCOPED_TRACE(which);
            // Neither the copy nor the element read back has pieces yet, so the picture appears
            // only with this call.
            got->constructView();
            ASSERT_EQ(got->elementView->subviews().size(), 1u);
            EXPECT_EQ(pictureOf(*got)->image(), ui::Image::named(k.turnedPicture));
        }
    }
}

}  // namespace
}  // namespace wm
