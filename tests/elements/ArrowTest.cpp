// The arrow: its line and heads for each angle and pair of heads, as they land in the element
// view once turned; the end markers each angle offers; the BMML it writes; the size an angle
// change gives; the ratio-keeping marker drag; its rows in the booted editor with their undo
// entries and the popover's size fields.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "elements/basic/ArrowElem.h"
#include "export/BMMLExportManager.h"
#include "model/GroupedElement.h"
#include "platform/base/Format.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm::testing {
namespace {

using M = ResizeMarker;

ui::Point centreIn(const ui::View& piece, const ui::View& view) {
    // The middle is taken from bounds, which a turn leaves alone, and convertPointTo() carries it
    // through the transforms on the way. The frame of a turned piece would be its enclosing box in
    // its own parent.
    const ui::Rect b = piece.bounds();
    return piece.convertPointTo({b.size.width / 2, b.size.height / 2}, &view);
}

// The two ends of the line's middle, in the element view: the line is framed upright (10 wide)
// except when horizontal.
struct Ends {
    ui::Point start, end;
};
Ends lineEnds(const ArrowElem& a) {
    const ui::Rect b = a.arrowLineView->bounds();
    // The longer side tells the direction, which holds because the line is 10 thick and far longer
    // than that in these cases. The 5 is half the thickness, so both points lie on the centre line
    // before any turn is applied.
    const bool upright = b.size.height > b.size.width;
    const ui::Point from = upright ? ui::Point{5, 0} : ui::Point{0, 5};
    const ui::Point to = upright ? ui::Point{5, b.size.height} : ui::Point{b.size.width, 5};
    return {a.arrowLineView->convertPointTo(from, a.elementView.get()),
            a.arrowLineView->convertPointTo(to, a.elementView.get())};
}

float distance(ui::Point p, ui::Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

// How far p lies off the straight line through the two ends.
float offLine(ui::Point p, const Ends& e) {
    const float dx = e.end.x - e.start.x, dy = e.end.y - e.start.y;
    // The cross product of the line's direction and the offset to p, divided by the line's length,
    // is the perpendicular distance. For ends (0, 0) and (100, 0) and p = (30, 4) it is |30 * 0 -
    // 4 * 100| / 100 = 4. The ends must differ, or the division is by zero.
    return std::fabs((p.x - e.start.x) * dy - (p.y - e.start.y) * dx) / std::hypot(dx, dy);
}

std::set<int> offeredMarkers(const Element& e) {
    std::set<int> offered;
    // Asks the element itself about each marker number, while shownMarkers() further down reads
    // which marker views are visible.
    for (int m = 0; m < 8; ++m)
        if (e.canResizeWithMarker(resizeMarkerFromInt(m))) offered.insert(m);
    return offered;
}

TEST(ArrowTest, ANewArrowAndItsHooksWithoutPieces) {
    ArrowElem fresh;
    EXPECT_EQ(fresh.className(), "ArrowElem");
    EXPECT_EQ(fresh.name, "Arrow");
    EXPECT_EQ(fresh.size, (ui::Size{150, 50}));
    EXPECT_TRUE(fresh.isOn);
    EXPECT_TRUE(fresh.isRotated);
    EXPECT_EQ(fresh.activeTabIndex, 0);
    EXPECT_EQ(fresh.getButtonSize(), (ui::Size{80, 30}));
    EXPECT_EQ(fresh.paletteImage, ui::Image::named("pal_obj_arrow.png"));
    EXPECT_FALSE(fresh.hasColorPanel());
    expectHooksSafeWithoutPieces(*std::make_shared<ArrowElem>(), "ArrowElem");
    auto a = std::make_shared<ArrowElem>();
    a->constructView();
    a->constructView();
    // The element view holds the line and the holder of both heads; a second build that left the
    // earlier set in place would count four.
    EXPECT_EQ(a->elementView->subviews().size(), 2u) << "built twice, one set";
    EXPECT_EQ(a->arrowHeadView->subviews().size(), 2u);
}

TEST(ArrowTest, EachAngleAndPairOfHeadsLaysOutOffersItsEndsAndExports) {
    struct Case {
        int angle;
        ui::Size size;
        bool first, second;  // isOn, isRotated
        ui::Point firstEnd;  // where the first head sits, in the element view
        std::set<int> markers;
        std::vector<std::string> bmml;
    };
    const Case cases[] = {
        {0,
         {150, 48},
         true,
         true,
         {24, 43},
         {3, 7},
         {"<curvature>0</curvature>", "<leftArrow>true</leftArrow>", "<rightArrow>true</rightArrow>"}},
        {1,
         {150, 150},
         false,
         true,
         {47, 141},
         {2, 6},
         {"<leftArrow>false</leftArrow>", "<rightArrow>true</rightArrow>", "<direction>bottom</direction>"}},
        {2,
         {150, 150},
         true,
         false,
         {48, 41},
         {0, 4},
         {"<leftArrow>true</leftArrow>", "<rightArrow>false</rightArrow>", "<direction>top</direction>"}},
        {3,
         {48, 150},
         false,
         false,
         {36, 22},
         {1, 5},
         {"<leftArrow>false</leftArrow>", "<rightArrow>false</rightArrow>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto a = std::make_shared<ArrowElem>();
        a->activeTabIndex = c.angle;
        a->size = c.size;
        a->isOn = c.first;
        a->isRotated = c.second;
        a->constructView();
        ASSERT_EQ(a->elementView->subviews().size(), 2u);
        EXPECT_EQ(a->elementView->subviews()[1], a->arrowHeadView) << "the heads in front of the line";
        EXPECT_EQ(a->arrowLeft->hidden(), !c.first);
        EXPECT_EQ(a->arrowRight->hidden(), !c.second);
        EXPECT_EQ(a->arrowLeft->bounds().size, (ui::Size{48, 35}));
        EXPECT_EQ(a->arrowRight->bounds().size, (ui::Size{48, 35}));

        // Once turned, both heads sit on the line (within a few points), the first at its own end.
        const Ends ends = lineEnds(*a);
        const ui::Point first = centreIn(*a->arrowLeft, *a->elementView);
        const ui::Point second = centreIn(*a->arrowRight, *a->elementView);
        EXPECT_LT(offLine(first, ends), 4);
        EXPECT_LT(offLine(second, ends), 4);
        EXPECT_LT(distance(first, c.firstEnd), 2) << first.x << ", " << first.y;
        // The second head has no expected coordinates. It must be far from the first and close to
        // an end, which together leave the opposite end as its place.
        EXPECT_GT(distance(first, second), 100) << "the heads at opposite ends";
        const float nearestEnd = std::min(distance(second, ends.start), distance(second, ends.end));
        EXPECT_LT(nearestEnd, 15);

        EXPECT_EQ(offeredMarkers(*a), c.markers);
        const std::string written = BMMLExportManager().convertElementToBMML(*a, {0, 0});
        EXPECT_NE(written.find("controlTypeID=\"com.balsamiq.mockups::Arrow\""), std::string::npos);
        for (const auto& line : c.bmml) EXPECT_NE(written.find(line), std::string::npos) << line;
        // The two straight angles write no direction at all, while the rising one writes bottom
        // and the falling one top, as the table lists.
        if (c.angle == 0 || c.angle == 3) {
            EXPECT_EQ(written.find("<direction>"), std::string::npos);
        }
    }
}

TEST(ArrowTest, AHorizontalArrowIsFramedAsItsTableSaysAndFollowsTheSnap) {
    auto a = built<ArrowElem>({150, 48});
    EXPECT_EQ(a->arrowLineView->frame(), (ui::Rect{12, 38, 150, 10}));
    EXPECT_EQ(a->arrowHeadView->frame(), (ui::Rect{0, 32, 175, 35}));
    EXPECT_EQ(a->arrowHeadView->layer()->anchorPoint(), (ui::Point{0, 0}));
    // A quarter turn swaps the sides of the 48 by 35 head about its centre. That centre is (6.5 +
    // 17.5, -13 + 24) = (24, 11), and adding the holder's top of 32 gives (24, 43), the first-end
    // point of the angle 0 case above.
    expectNear(a->arrowLeft->frame(), {6.5f, -13, 35, 48});  // turned a quarter in place
    expectNear(a->arrowRight->frame(), {132.5f, -13, 35, 48});
    // The right marker snapped by 5 lengthens the line and moves the second head with it.
    auto snapped = built<ArrowElem>({150, 48}, 3, {5, 0});
    EXPECT_EQ(snapped->arrowLineView->frame(), (ui::Rect{12, 38, 155, 10}));
    EXPECT_EQ(snapped->arrowHeadView->frame(), (ui::Rect{0, 32, 180, 35}));
    expectNear(snapped->arrowRight->frame(), {137.5f, -13, 35, 48});
    // Laid out again after a turn, nothing of the former angle's turn is left.
    a->activeTabIndex = 2;
    // Angle 2 comes between two horizontal layouts to leave a turn behind. Each layout must clear
    // the transform of the one before it, since a frame read from a still turned view would not
    // give these plain numbers.
    a->size = {150, 150};
    a->resize();
    a->activeTabIndex = 0;
    a->size = {150, 48};
    a->resize();
    EXPECT_EQ(a->arrowLineView->frame(), (ui::Rect{12, 38, 150, 10}));
    EXPECT_EQ(a->arrowHeadView->frame(), (ui::Rect{0, 32, 175, 35}));
    // An angle a file made up draws the heads as they are and turns nothing.
    a->activeTabIndex = 9;
    a->isOn = false;
    a->resize();
    EXPECT_TRUE(a->arrowLeft->hidden());
    EXPECT_EQ(offeredMarkers(*a), (std::set<int>{3, 7})) << "taken as horizontal";
}

TEST(ArrowTest, AnAngleTakesItsLengthFromTheAngleStillStored) {
    struct Case {
        int from;
        ui::Size size;
        int to;
        ui::Size got;
    };
    // A rising arrow (1) is measured along its width and a falling one (2) along its height, which
    // shows when the sides differ: {90, 120} gives {90, 90} from 1 but {120, 120} from 2. Choosing
    // the angle already set still brings the thickness to 48, and a target outside 0..3 leaves the
    // size as it is.
    const Case cases[] = {
        {0, {150, 50}, 0, {150, 48}},
        {0, {150, 48}, 3, {48, 150}},
        {3, {48, 200}, 0, {200, 48}},
        {3, {48, 200}, 1, {200, 200}},
        {1, {150, 150}, 3, {48, 150}},
        {2, {90, 120}, 1, {120, 120}},
        {1, {90, 120}, 2, {90, 90}},
        {0, {150, 48}, 4, {150, 48}},
        {0, {150, 48}, -1, {150, 48}},
        // A stored angle outside 0..3 measures its length along the width.
        {7, {130, 60}, 3, {48, 130}},
        {-2, {130, 60}, 1, {130, 130}},
    };
    for (const Case& c : cases) {
        ArrowElem a;
        a.activeTabIndex = c.from;
        a.size = c.size;
        // The call reads activeTabIndex as the angle being left, so the new angle must be stored
        // afterwards. From vertical {48, 200} to horizontal the length is the height, 200, giving
        // {200, 48}; with the new angle stored first, the width of 48 would be taken as the
        // length.
        a.doActiveIndex(c.to);
        EXPECT_EQ(a.size, c.got) << c.from << " to " << c.to;
        EXPECT_EQ(a.activeTabIndex, c.from) << "the caller stores the angle";
    }
}

TEST(ArrowTest, MarkerDragsKeepTheRatioAndNeverGoBelowThree) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int angle;
        ui::Size size;
        M marker;
        ui::Point step;
        ui::Point position;
        ui::Size got;
    };
    // A corner drag applies one distance to the height and lets the width follow in the old ratio.
    // Falling start: the larger of 6 and 2 is 6, so the height 100 becomes 94 and the width loses
    // 6 * 150 / 100 = 9, giving 141; the position moves by (9, 6), so the bottom-right corner
    // stays at (150, 100). A rising arrow goes by the vertical part: 10 more in height on {100,
    // 50} adds 20 to the width.
    const Case cases[] = {
        {"rising end, the vertical part", 1, {150, 150}, M::TopRight, {20, -10}, {0, -10}, {160, 160}},
        {"falling end, the larger part", 2, {150, 150}, M::BottomRight, {-3, 12}, {0, 0}, {162, 162}},
        {"falling start", 2, {150, 100}, M::TopLeft, {6, 2}, {9, 6}, {141, 94}},
        {"rising start", 1, {100, 50}, M::BottomLeft, {4, 10}, {-20, 0}, {120, 60}},
        {"horizontal ends", 0, {150, 48}, M::Left, {10, 30}, {10, 0}, {140, 48}},
        {"horizontal right", 0, {150, 48}, M::Right, {-5, 30}, {0, 0}, {145, 48}},
        {"vertical top", 3, {48, 150}, M::Top, {30, -20}, {0, -20}, {48, 170}},
        {"vertical bottom", 3, {48, 150}, M::Bottom, {30, 20}, {0, 0}, {48, 170}},
        {"below the minimum, the move stands", 0, {150, 48}, M::Left, {160, 0}, {160, 0}, {3, 48}},
        {"corner below the minimum", 2, {20, 20}, M::TopLeft, {30, 30}, {30, 30}, {3, 3}},
        // A side of no length (typed or stored) starts at the minimum: no division by zero.
        {"no width", 1, {0, 150}, M::TopRight, {0, -10}, {0, -10}, {3.2f, 160}},
        {"no height", 2, {150, 0}, M::BottomRight, {2, 1}, {0, 0}, {250, 5}},
        {"no number", 2, {nan, 40}, M::BottomRight, {4, 1}, {0, 0}, {3.3f, 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrowElem a;
        a.activeTabIndex = c.angle;
        a.size = c.size;
        // A side that is zero or not a number counts as 3 in the ratio. For {150, 0} moved by (2,
        // 1) the height becomes 3 + 2 = 5 and the width 150 + 2 * 150 / 3 = 250. For a width that
        // is no number beside a height of 40, a move of 4 gives 3 + 4 * 3 / 40 = 3.3.
        a.resizeWithMarker(c.marker, c.step);
        // A size that would fall below 3 stops there, yet the position keeps the full step: the
        // left marker moved by 160 on a width of 150 ends at x = 160 with width 3.
        EXPECT_NEAR(a.position.x, c.position.x, 1e-4);
        EXPECT_NEAR(a.position.y, c.position.y, 1e-4);
        EXPECT_NEAR(a.size.width, c.got.width, 1e-4);
        EXPECT_NEAR(a.size.height, c.got.height, 1e-4);
    }
}

TEST(ArrowTest, InAGroupEveryMarkerStretchesItAndLockedNone) {
    auto a = std::make_shared<ArrowElem>();
    a->size = {150, 48};
    auto g = std::make_shared<GroupedElement>();
    g->size = {150, 48};
    a->group = g;
    EXPECT_EQ(offeredMarkers(*a).size(), 8u);
    // The bottom marker is not offered to a lone horizontal arrow. In a group it is, and it takes
    // the height from 48 to 96 without touching the width.
    a->resizeWithMarker(M::Bottom, {0, 48});
    EXPECT_EQ(a->size, (ui::Size{150, 96})) << "the group's stretch, not the ratio";
    // The lock outranks the group: no marker is offered while locked, and taking the arrow out of
    // its group does not bring any back.
    a->isLocked = true;
    EXPECT_TRUE(offeredMarkers(*a).empty());
    a->group.reset();
    EXPECT_TRUE(offeredMarkers(*a).empty());
}

class ArrowRowsTest : public PopoverFixture {
  protected:
    static std::vector<std::shared_ptr<ui::Button>> buttons(const PropertyRow& r) {
        std::vector<std::shared_ptr<ui::Button>> found;
        // The order of the row's subviews is kept, so the index handed to press() is a button's
        // place in the row; in the angle row that is also the angle it sets.
        for (const auto& v : r.subviews())
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) found.push_back(b);
        return found;
    }
    void press(std::size_t rowIndex, std::size_t button) {
        auto all = buttons(*row(rowIndex));
        ASSERT_LT(button, all.size());
        all[button]->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    // This name hides the fixture's own open() inside the class, so the tests call
    // PopoverFixture::open in full to open an element. Both helpers look at the enabled state and
    // the colour, so a field with just one of them right is neither open nor closed.
    static bool open(const ui::TextField& f) { return f.enabled() && f.textColor() == ui::Color::black(); }
    static bool closed(const ui::TextField& f) {
        return !f.enabled() && f.textColor() == ui::Color::lightGray();
    }
    std::vector<int> shownMarkers(const Element& e) const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < e.resizerMarkerViews.size(); ++i)
            if (!e.resizerMarkerViews[i]->hidden()) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

TEST_F(ArrowRowsTest, AngleHeadsAndLinkRowsWithoutAColourPanel) {
    auto a = PopoverFixture::open(std::make_shared<ArrowElem>());
    EXPECT_EQ(rowHeights(), (std::vector<float>{44, 44, 64}));
    EXPECT_EQ(caption(*row(0)), "Angle:");
    EXPECT_EQ(caption(*row(1)), "Arrows:");
    EXPECT_EQ(caption(*row(2)), "Link To Page:");
    EXPECT_TRUE(pop().colorPanel->hidden());
    const auto angles = buttons(*row(0));
    ASSERT_EQ(angles.size(), 4u);
    EXPECT_EQ(angles[3]->frame(), (ui::Rect{240, 5, 35, 35}));
    EXPECT_EQ(angles[1]->imageForState(ui::ControlStateNormal),
              ui::Image::named("popover_arrow_upwards.png"));
    const auto heads = buttons(*row(1));
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[1]->frame(), (ui::Rect{140, 5, 35, 35}));
    // A new arrow is horizontal: only the length can be typed, only the ends are shown.
    EXPECT_TRUE(open(*pop().widthTextField));
    EXPECT_TRUE(closed(*pop().heightTextField));
    EXPECT_EQ(shownMarkers(*a), (std::vector<int>{3, 7}));
}

TEST_F(ArrowRowsTest, EachAngleSetsTheSizeTheFieldsAndTheMarkersAndUndoBringsTheEarlierBack) {
    auto a = PopoverFixture::open(std::make_shared<ArrowElem>());
    // A new arrow is 50 high, so pressing even its own angle changes the size, to a height of 48.
    press(0, 0);  // the angle it already has
    EXPECT_EQ(a->size, (ui::Size{150, 48}));
    EXPECT_EQ(entries(), 2u) << "before and after";
    struct Step {
        std::size_t angle;
        ui::Size size;
        bool width, height;  // the fields open
        std::vector<int> markers;
    };
    // Starting from horizontal, each press is a real change of angle, and each expected size is
    // worked out from the size before it, so the length of 150 must survive the whole round.
    const Step steps[] = {
        {3, {48, 150}, false, true, {1, 5}},
        {1, {150, 150}, false, false, {2, 6}},
        {2, {150, 150}, false, false, {0, 4}},
        {0, {150, 48}, true, false, {3, 7}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.angle);
        press(0, s.angle);
        EXPECT_EQ(a->activeTabIndex, static_cast<int>(s.angle));
        EXPECT_EQ(a->size, s.size);
        EXPECT_EQ(open(*pop().widthTextField), s.width);
        EXPECT_EQ(open(*pop().heightTextField), s.height);
        // Failing open() is not enough, since a half-updated field fails it too; a field that
        // should be shut must pass closed() as well.
        EXPECT_TRUE(s.width || closed(*pop().widthTextField));
        EXPECT_TRUE(s.height || closed(*pop().heightTextField));
        EXPECT_EQ(pop().widthTextField->text(), ui::stringWithFormat("%0.0f", s.size.width));
        EXPECT_EQ(pop().heightTextField->text(), ui::stringWithFormat("%0.0f", s.size.height));
        EXPECT_EQ(shownMarkers(*a), s.markers);
    }
    // One press undoes the last change and brings back the angle before it, with its size.
    undo();
    EXPECT_EQ(a->activeTabIndex, 2);
    EXPECT_EQ(a->size, (ui::Size{150, 150}));
    EXPECT_EQ(shownMarkers(*a), (std::vector<int>{0, 4}));
    // The angles pressed were 0, 3, 1, 2, 0. The first undo returned to 2; these two pass 1 and
    // reach 3, and the redo then goes forward one press to 1.
    undo(), undo();
    EXPECT_EQ(a->activeTabIndex, 3);
    EXPECT_EQ(a->size, (ui::Size{48, 150}));
    history().redoNextAction();
    EXPECT_EQ(a->activeTabIndex, 1);
    EXPECT_EQ(a->size, (ui::Size{150, 150}));
}

TEST_F(ArrowRowsTest, ALockedArrowKeepsBothFieldsClosedAndShowsNoMarker) {
    auto arrow = std::make_shared<ArrowElem>();
    arrow->isLocked = true;
    auto a = PopoverFixture::open(arrow);
    EXPECT_TRUE(shownMarkers(*a).empty());
    for (std::size_t angle : {0u, 3u, 1u}) {
        press(0, angle);
        EXPECT_TRUE(closed(*pop().widthTextField)) << angle;
        EXPECT_TRUE(closed(*pop().heightTextField)) << angle;
        EXPECT_TRUE(shownMarkers(*a).empty()) << angle;
    }
    EXPECT_TRUE(offeredMarkers(*a).empty());
    // Unlocked, the vertical arrow's length opens again.
    press(0, 3);
    // The click takes the lock off. The angle press before it was made while locked and still took
    // effect, since the markers now shown are those of a vertical arrow.
    pop().lockElementButtonClick();
    EXPECT_FALSE(a->isLocked);
    EXPECT_TRUE(closed(*pop().widthTextField));
    EXPECT_TRUE(open(*pop().heightTextField));
    EXPECT_EQ(shownMarkers(*a), (std::vector<int>{1, 5}));
}

TEST_F(ArrowRowsTest, HeadButtonsToggleOneHeadEachWithOneEntry) {
    auto a = PopoverFixture::open(std::make_shared<ArrowElem>());
    press(1, 0);
    EXPECT_FALSE(a->isOn);
    EXPECT_TRUE(a->arrowLeft->hidden());
    EXPECT_FALSE(a->arrowRight->hidden());
    press(1, 1);
    EXPECT_FALSE(a->isRotated);
    EXPECT_TRUE(a->arrowRight->hidden()) << "a bare line";
    EXPECT_EQ(entries(), 2u);
    // The height is still the 50 of a new arrow: unlike an angle press, a head press does not
    // bring it to 48.
    EXPECT_EQ(a->size, (ui::Size{150, 50})) << "the heads change no size";
    undo();
    EXPECT_TRUE(a->isRotated);
    EXPECT_FALSE(a->arrowRight->hidden());
    undo();
    EXPECT_TRUE(a->isOn);
    EXPECT_FALSE(a->arrowLeft->hidden());
}

}  // namespace
}  // namespace wm::testing
