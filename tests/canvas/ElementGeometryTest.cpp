/*
 * Checks the geometry of elements on the canvas: view frames, resize markers and selection lines,
 * marker drags, snap offsets, moves, group scaling and marker hit testing. Most tests put an
 * element on the fixture's page, select it or drive it through resizeWithMarker, moveTo or resize,
 * and then compare the stored position and size with the frames laid out from them. The two are
 * kept apart on purpose: a view frame includes a margin around the element, and a live snap shows
 * in the views before it is stored. Group tests work on bare elements without views, and the hit
 * tests need no fixture at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CanvasTestSupport.h"
#include "model/GroupedElement.h"
#include "platform/views/ImageView.h"

namespace wm::testing {
namespace {

using M = ResizeMarker;

// Compares each component within 0.001, since scaled and divided float values seldom come out
// exact.
void expectRect(ui::Rect actual, ui::Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

// The stored rectangle, without the margin that viewFrameFor adds around it.
ui::Rect rectOf(const Element& e) { return {e.position, e.size}; }

using ElementGeometryTest = CanvasTest;

TEST_F(ElementGeometryTest, ViewFrameMarkersAndLinesAtEachZoom) {
    struct Case {
        float zoom;
        ui::Rect topLeft, bottomRight;
    };
    // Markers and lines are sized against the zoom so that they look the same on screen: a 17 by
    // 19 marker is 34 by 38 in page units at zoom 0.5 and 8.5 by 9.5 at zoom 2. The element's own
    // view frame does not depend on the zoom.
    const Case cases[] = {
        {1, {-3.5f, -9.5f, 17, 19}, {312, 409, 17, 19}},
        {0.5f, {-7.75f, -19, 34, 38}, {312, 409, 34, 38}},
        {2, {5, -4.75f, 8.5f, 9.5f}, {312, 409, 8.5f, 9.5f}},
    };
    for (const auto& c : cases) {
        setZoom(c.zoom);
        auto e = addElement({100, 200, 300, 400});
        // Selecting sets which markers show and then lays them out, so the frames below reflect
        // the zoom set just before.
        select(*e);
        const std::string what = "zoom " + std::to_string(c.zoom);
        EXPECT_EQ(e->elementView->frame(), (ui::Rect{88, 188, 325, 425})) << what;
        ASSERT_EQ(e->resizerMarkerViews.size(), 8u);
        ASSERT_EQ(e->resizerLineViews.size(), 4u);
        expectRect(e->resizerMarkerViews[0]->frame(), c.topLeft, what);
        expectRect(e->resizerMarkerViews[4]->frame(), c.bottomRight, what);
        // Line thickness is 1 / zoom, which makes 2 page units at zoom 0.5. The lengths run half a
        // unit past the 325 by 425 view.
        expectRect(e->resizerLineViews[0]->frame(), {0, 0, 325.5f, 1 / c.zoom}, what);
        expectRect(e->resizerLineViews[1]->frame(), {325.5f, 0, 1 / c.zoom, 425.5f}, what);
        for (const auto& m : e->resizerMarkerViews) EXPECT_FALSE(m->hidden()) << what;
        page->removeElementFromPage(e);
    }
}

TEST_F(ElementGeometryTest, SmallAndLockedElementsOfferFewerMarkers) {
    struct Case {
        ui::Size size;
        bool locked;
        bool midEdges, corners;  // offered and shown when selected
    };
    // The limit for mid-edge markers is 100 on both sides: at 99 in either direction all four
    // disappear and just the corners remain. A lock takes away the corners too, whatever the size.
    const Case cases[] = {
        {{100, 100}, false, true, true},  {{99, 300}, false, false, true}, {{300, 99}, false, false, true},
        {{300, 400}, true, false, false}, {{80, 80}, true, false, false},
    };
    for (const auto& c : cases) {
        auto e = addElement({{50, 50}, c.size});
        e->isLocked = c.locked;
        select(*e);
        for (int k = 0; k < 8; ++k) {
            const bool expected = isCornerMarker(resizeMarkerFromInt(k)) ? c.corners : c.midEdges;
            EXPECT_EQ(e->canResizeWithMarker(resizeMarkerFromInt(k)), expected) << c.size.width << " k " << k;
            EXPECT_EQ(!e->resizerMarkerViews[k]->hidden(), expected) << c.size.width << " k " << k;
        }
        // The outline shows for a locked element as well, so its selection stays visible without
        // anything to drag.
        for (const auto& line : e->resizerLineViews) EXPECT_FALSE(line->hidden());
        e->isSelected = false;
        e->setResizeFrameDisplay();
        for (const auto& line : e->resizerLineViews) EXPECT_TRUE(line->hidden());
        for (const auto& m : e->resizerMarkerViews) EXPECT_TRUE(m->hidden());
        page->removeElementFromPage(e);
    }
}

TEST_F(ElementGeometryTest, EachMarkerStepAndTheMinimumOfThree) {
    struct Case {
        M marker;
        ui::Point step;
        ui::Rect expected;  // from (100, 100, 200, 300)
    };
    // A marker on the left or top moves the origin and shrinks the size by the same step, which
    // holds the opposite edge still: x 110 with width 190 still ends at 300. If the size would
    // fall below 3, it becomes 3 and the origin on that axis stays put, so a step of 250 leaves x
    // at 100, not 297.
    const Case cases[] = {
        {M::TopLeft, {10, 20}, {110, 120, 190, 280}},     {M::Top, {10, 20}, {100, 120, 200, 280}},
        {M::TopRight, {10, 20}, {100, 120, 210, 280}},    {M::Right, {10, 20}, {100, 100, 210, 300}},
        {M::BottomRight, {10, 20}, {100, 100, 210, 320}}, {M::Bottom, {10, 20}, {100, 100, 200, 320}},
        {M::BottomLeft, {10, 20}, {110, 100, 190, 320}},  {M::Left, {10, 20}, {110, 100, 190, 300}},
        {M::None, {10, 20}, {100, 100, 200, 300}},        {M::Right, {-500, 0}, {100, 100, 3, 300}},
        {M::TopLeft, {250, 0}, {100, 100, 3, 300}},  // the left edge never crosses the right one
        {M::TopLeft, {250, 400}, {100, 100, 3, 3}},       {M::Bottom, {0, -298}, {100, 100, 200, 3}},
    };
    for (const auto& c : cases) {
        auto e = addElement({100, 100, 200, 300});
        // The frame is blanked first, so the later comparison passes only if resizeWithMarker lays
        // the view out itself.
        e->elementView->setFrame({});
        e->resizeWithMarker(c.marker, c.step);
        const std::string what = "marker " + std::to_string(toInt(c.marker));
        expectRect(rectOf(*e), c.expected, what);
        expectRect(e->elementView->frame(), Element::viewFrameFor(e->position, e->size), what);  // laid out
        page->removeElementFromPage(e);
    }
}

TEST_F(ElementGeometryTest, SnapAdjustmentsOfALiveMarkerDrag) {
    struct Case {
        M marker;
        ui::Point tl, t, tr, r, br, b, bl, l;
    };
    const ui::Point a{4, 2}, o{};
    // Each row lists the offset of every marker while one is dragged with the adjustment (4, 2). A
    // dragged corner takes all of it; the corners sharing an edge with it take the one component
    // that moves them, and the mid-edge markers next to it take that component plus half of the
    // other. For TopLeft, t is (2, 2) and l is (4, 1). A dragged mid-edge marker passes the whole
    // adjustment to both ends of its edge.
    const Case cases[] = {
        {M::TopLeft, a, {2, 2}, {0, 2}, o, o, o, {4, 0}, {4, 1}},
        {M::Top, a, a, a, o, o, o, o, o},
        {M::TopRight, {0, 2}, {2, 2}, a, {4, 1}, {4, 0}, o, o, o},
        {M::Right, o, o, a, a, a, o, o, o},
        {M::BottomRight, o, o, {4, 0}, {4, 1}, a, {2, 2}, {0, 2}, o},
        {M::Bottom, o, o, o, o, a, a, a, o},
        {M::BottomLeft, {4, 0}, o, o, o, {0, 2}, {2, 2}, a, {4, 1}},
        {M::Left, a, o, o, o, o, o, a, a},
        {M::None, o, o, o, o, o, o, o, o},
    };
    auto e = addElement({100, 100, 200, 300});
    select(*e);
    for (const auto& c : cases) {
        // A live drag is described by these two view fields, and resize derives the eight offsets
        // from them. Nothing is written to the element's position or size.
        e->elementView->lastHitResizer = toInt(c.marker);
        e->elementView->alignmentAdjustment = a;
        e->resize();
        const std::string what = "marker " + std::to_string(toInt(c.marker));
        EXPECT_EQ(e->tl, c.tl) << what;
        EXPECT_EQ(e->t, c.t) << what;
        EXPECT_EQ(e->tr, c.tr) << what;
        EXPECT_EQ(e->r, c.r) << what;
        EXPECT_EQ(e->br, c.br) << what;
        EXPECT_EQ(e->b, c.b) << what;
        EXPECT_EQ(e->bl, c.bl) << what;
        EXPECT_EQ(e->l, c.l) << what;
    }
    // The bottom-right marker is drawn where the snap puts it.
    e->elementView->lastHitResizer = toInt(M::BottomRight);
    e->resize();
    // Without a snap this marker would sit at (212, 309) for a 200 by 300 element; the adjustment
    // (4, 2) moves it to (216, 311).
    expectRect(e->resizerMarkerViews[4]->frame(), {216, 311, 17, 19}, "snapped bottom-right");
    // A snap is committed as one more step: the minimum holds there too.
    e->resizeWithMarker(M::BottomRight, {-300, 0});
    // The height is still 300, not 302: the pending adjustment is not added by resizeWithMarker,
    // so whoever ends the drag has to pass it in as a step.
    expectRect(rectOf(*e), {100, 100, 3, 300}, "commit");
    e->elementView->alignmentAdjustment = {};
    e->elementView->lastHitResizer = -1;
    // With no adjustment and -1 as the marker, the next layout has to clear the old offset, or the
    // marker would stay displaced after the drag.
    e->resize();
    EXPECT_EQ(e->br, ui::Point{});
}

TEST_F(ElementGeometryTest, MoveShowsTheSnapWithoutStoringIt) {
    auto e = addElement({100, 100, 50, 50});
    // The move is the first point minus the second, (10, 20), which gives the stored (110, 120).
    // The view then adds the snap to its usual margin: 110 - 12 + 3 = 101 and 120 - 12 - 2 = 106.
    e->moveTo({30, 40}, {20, 20}, {3, -2});
    EXPECT_EQ(e->position, (ui::Point{110, 120}));
    EXPECT_EQ(e->elementView->frame(), (ui::Rect{101, 106, 75, 75}));
}

// Links both ways, since a member needs its group to scale and the group lists its members. Member
// positions are relative to the group's origin.
std::shared_ptr<GroupedElement> groupOf(const std::vector<ElementPtr>& members, ui::Rect rect) {
    auto g = std::make_shared<GroupedElement>();
    g->position = rect.origin;
    g->size = rect.size;
    for (const auto& m : members) {
        m->group = g;
        g->elementsInGroup.push_back(m);
    }
    return g;
}

// Members go first because their scale is measured against the group's size before the step: (300
// + 30) / 300 = 1.1. Resizing the group first would leave them with 330 as the base.
void dragGroupMarker(GroupedElement& g, M marker, ui::Point d) {
    for (const auto& m : g.elementsInGroup) m->resizeWithMarker(marker, d);
    g.resizeWithMarker(marker, d);
}

TEST_F(ElementGeometryTest, GroupMembersScaleWithTheirGroupAndNestedGroupsWithTheSameFactor) {
    auto member = std::make_shared<Element>();
    member->position = {24, 24};
    member->size = {100, 50};
    auto g = groupOf({member}, {0, 0, 300, 200});
    dragGroupMarker(*g, M::BottomRight, {30, 20});
    // Position and size scale alike: 24 becomes 26.4, 100 becomes 110 and 50 becomes 55.
    expectRect(rectOf(*member), {26.4f, 26.4f, 110, 55}, "member");
    expectRect(rectOf(*g), {0, 0, 330, 220}, "group");

    // Right marker: only the width axis scales.
    dragGroupMarker(*g, M::Right, {-33, 99});
    // The width factor is (330 - 33) / 330 = 0.9, so 26.4 becomes 23.76 and 110 becomes 99. The 99
    // in the step's y has no effect for this marker.
    expectRect(rectOf(*member), {23.76f, 26.4f, 99, 55}, "member, right");

    // Nested: the inner group's members keep their place in it.
    auto inner = std::make_shared<Element>();
    inner->position = {24, 24};
    inner->size = {100, 50};
    auto h = groupOf({inner}, {24, 24, 200, 100});
    auto outer = groupOf({h}, {0, 0, 300, 200});
    // Three steps compound to the plain ratio, 330/300 * 360/330 * 390/360 = 1.3, which is why the
    // expected values can use the end size over the start size.
    for (int step = 0; step < 3; ++step) dragGroupMarker(*outer, M::BottomRight, {30, 20});
    const float fx = 390.0f / 300, fy = 260.0f / 200;
    expectRect(rectOf(*outer), {0, 0, 390, 260}, "outer");
    expectRect(rectOf(*h), {24 * fx, 24 * fy, 200 * fx, 100 * fy}, "inner group");
    expectRect(rectOf(*inner), {24 * fx, 24 * fy, 100 * fx, 50 * fy}, "inner member");
    // The inner member still lies inside its group.
    EXPECT_LE(inner->position.x + inner->size.width, h->size.width + 12);
}

TEST_F(ElementGeometryTest, MarkersAndConstructionNeverDuplicate) {
    auto e = addElement({100, 100, 200, 300});
    // Putting the element on the page has already built its markers, so this count is the one that
    // repeated creation must not raise.
    const size_t views = e->elementView->subviews().size();
    e->createResizerMarkers();
    e->createResizerMarkers();
    EXPECT_EQ(e->elementView->subviews().size(), views);
    EXPECT_EQ(e->resizerMarkerViews.size(), 8u);
    e->destroyResizerMarkers();
    e->destroyResizerMarkers();
    EXPECT_TRUE(e->elementView->subviews().empty());
    // Without markers and without a shown page, the layout steps are safe.
    e->isSelected = true;
    e->setResizeFrameDisplay();
    e->resize();
    page->destroyPageView();
    auto loose = std::make_shared<Element>();
    // This element has a controller but was never put on a page, so nothing has built a page view
    // for it. The drag still has to update the stored position.
    loose->mainViewController = vc;
    loose->createResizerMarkers();
    loose->resize();
    loose->resizeWithMarker(M::TopLeft, {1, 1});
    EXPECT_EQ(loose->position, (ui::Point{1, 1}));
}

// A minimal element with one view of its own, used to see what happens to such a view when the
// element is built again.
class PieceElem : public Element {
  public:
    std::shared_ptr<ui::View> piece;
    // The old piece is handed to beginConstructView before the field is overwritten. Afterwards
    // this class would have no handle left on a view that might still be attached.
    void constructView() override {
        beginConstructView(piece);
        piece = std::make_shared<ui::View>();
        elementView->addSubview(piece);
    }
    // The check allows a call when nothing has been built, and the reset makes a second call
    // harmless.
    void destroyView() override {
        if (piece) piece->removeFromSuperview();
        piece.reset();
    }
};

TEST_F(ElementGeometryTest, BuildingTwiceKeepsOneSetOfPieces) {
    auto e = addElement<PieceElem>({10, 10, 50, 50});
    e->constructView();
    e->constructView();
    size_t pieces = 0;
    // Adds a bool per subview, counting how often the current piece is attached. An older piece
    // would not be counted here, but it would raise the total checked below.
    for (const auto& v : e->elementView->subviews()) pieces += v == e->piece;
    EXPECT_EQ(pieces, 1u);
    EXPECT_EQ(e->elementView->subviews().size(), 13u);  // the piece, 8 markers, 4 lines
}

TEST(MarkerHitTest, TableOfTouches) {
    struct Case {
        const char* name;
        ui::Rect element;
        bool locked;
        float hitSize;
        ui::Point touch;
        std::optional<ResizeMarker> expected;
    };
    const ui::Rect big{100, 100, 300, 400};
    const ui::Rect tiny{100, 100, 3, 3};
    // A touch hits a marker when it is nearer than half the hit size: with 40, a distance of 19.9
    // counts and exactly 20 does not. M::None is a real answer, the centre of the element, while
    // nullopt means nothing was hit. On the 3 by 3 element the top corners lie at x 100 and 115,
    // so a touch at 107.5 is 7.5 from both and the lower index wins.
    const Case cases[] = {
        {"just inside the radius", big, false, 40, {80.1f, 100}, M::TopLeft},
        {"on the radius", big, false, 40, {80, 100}, std::nullopt},
        {"top", big, false, 40, {262, 95}, M::Top},
        {"right", big, false, 40, {420, 312}, M::Right},
        {"bottom-right", big, false, 40, {412, 512}, M::BottomRight},
        {"left", big, false, 40, {101, 312}, M::Left},
        {"centre", big, false, 40, {262, 312}, M::None},
        {"zoom 0.5 widens the radius", big, false, 80, {61, 100}, M::TopLeft},
        {"equal distance: lower index", tiny, false, 40, {107.5f, 100}, M::TopLeft},
        {"small: no mid-edge", {100, 100, 80, 80}, false, 40, {152, 95}, std::nullopt},
        {"small: corner", {100, 100, 80, 80}, false, 40, {192, 100}, M::TopRight},
        {"locked: no corner", big, true, 40, {100, 100}, std::nullopt},
        {"locked: centre", big, true, 40, {262, 312}, M::None},
    };
    for (const auto& c : cases) {
        // A bare element is enough, because the test passes the hit size in rather than taking it
        // from a zoomed page.
        Element e;
        e.position = c.element.origin;
        e.size = c.element.size;
        e.isLocked = c.locked;
        EXPECT_EQ(PageView::markerHitTest(e, c.touch, c.hitSize), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace wm::testing
