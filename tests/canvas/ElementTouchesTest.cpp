// A person's fingers on the canvas of the booted editor: selecting, moving with snapping,
// resizing by the markers, undo and redo from the toolbar, groups and page links.

#include <string>
#include <vector>

#include "app/AppVersion.h"
#include "canvas/ElementView.h"
#include "canvas/PagePinchGestureRecognizer.h"
#include "canvas/PageView.h"
#include "model/GroupedElement.h"
#include "model/HistoryManager.h"
#include "model/PlainElement.h"
#include "platform/base/Format.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {
namespace {

using M = ResizeMarker;

// The tests work in page points: `add` puts elements on the page, the touch helpers turn page
// points into window points through `win`, and results are read back from the element's model
// rectangle, the controller's selection and the history. Touch positions are worked out from the
// element's current place, so a second gesture follows an element that the first one moved.
class ElementTouchesTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        startOnSavedPage("Canvas", 1);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use `p`
        // and its view without checking them.
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
        p = page();
        ASSERT_TRUE(p && p->pageView);
        // Zoom 1 with the canvas at its stored place, so page points are easy to read.
        p->pageScale = 1;
        // The transform is reset before the frame is set, so the frame is given for an unscaled
        // view and one page point is one window point.
        p->pageView->setTransform(ui::AffineTransform::identity());
        p->pageView->setFrame({p->position, p->canvasSize});
    }

    void TearDown() override {
        // The page reference is dropped first, so this fixture does not hold the page while the
        // base takes the app down.
        p.reset();
        AppFixture::TearDown();
    }

    // Places an element straight in the page, without a gesture. Nothing reaches the undo history
    // this way, and tests rely on it when they expect an empty history or count exactly two
    // records after one drag. The controller and the page are set before the element is added, and
    // the view is touched only after that.
    ElementPtr add(ui::Rect r) {
        auto e = std::make_shared<PlainElement>("Box", "Box");
        e->position = r.origin;
        e->size = r.size;
        e->mainViewController = &vc();
        e->page = p;
        p->addElementToPage(e, false);
        e->resize();
        e->elementView->setBackgroundColor(ui::Color::rgba(0.8f, 0.8f, 0.9f));
        return e;
    }

    // A null target view means window coordinates, which is what the touch driver takes. The
    // conversion uses the page view as it stands at the call, so `p` must be the page on screen.
    ui::Point win(ui::Point pagePoint) const { return p->pageView->convertPointTo(pagePoint, nullptr); }
    static ui::Point middle(const Element& e) {
        return {e.position.x + e.size.width / 2, e.position.y + e.size.height / 2};
    }

    void tapOn(const Element& e) {
        touches().tap(win(middle(e)));
        runFor(0.3);
    }

    // A one-finger drag in page points; the finger stays down unless lift.
    void dragPage(ui::Point from, ui::Point delta, bool lift = true, int steps = 10) {
        // Each move is computed from the start point, not from the previous one, so no error
        // builds up and the last move lands on from + delta. With delta (80, 40) and ten steps the
        // first move is (8, 4) and the last (80, 40). When `lift` is false the caller must end the
        // touch with `liftAt`, as finger 0 is still down.
        touches().down(0, win(from));
        for (int i = 1; i <= steps; ++i) {
            touches().wait(touches().stepInterval);
            touches().move(0, win({from.x + delta.x * i / steps, from.y + delta.y * i / steps}));
        }
        if (lift) liftAt({from.x + delta.x, from.y + delta.y});
    }
    void liftAt(ui::Point at) {
        touches().up(0, win(at));
        // Gives the app time to finish what the lift started before the test looks at the result.
        runFor(0.3);
    }

    void tapItem(const std::shared_ptr<ui::BarButtonItem>& item) {
        auto view = item->view();
        // An ASSERT in a helper returns from the helper only; the calling test goes on and fails
        // at its next expectation.
        ASSERT_TRUE(view);
        touches().tap(
            view->convertPointTo({view->bounds().size.width / 2, view->bounds().size.height / 2}, nullptr));
        runFor(0.3);
    }

    // The rectangle stored in the element. The view's own frame is different and is compared
    // through `Element::viewFrameFor`.
    static ui::Rect rectOf(const Element& e) { return {e.position, e.size}; }
    std::string readOut() const { return vc().positionLabel->text(); }
    bool readOutShown() const { return !vc().positionLabelView->hidden(); }

    PagePtr p;
};

// The tolerance of 0.01 absorbs float rounding from the conversions between page and window and
// from dividing a drag into steps.
void expectRect(ui::Rect actual, ui::Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-2) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-2) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-2) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-2) << what;
}

// The point of the hit test for each marker of an element (position x, y, size w, h).
ui::Point markerPoint(const Element& e, M m) {
    const float x = e.position.x, y = e.position.y, w = e.size.width, h = e.size.height;
    switch (m) {
        case M::TopLeft:
            return {x, y};
        case M::Top:
            return {x + w / 2 + 12, y};
        case M::TopRight:
            return {x + w + 12, y};
        case M::Right:
            return {x + w + 12, y + h / 2 + 12};
        case M::BottomRight:
            return {x + w + 12, y + h + 12};
        case M::Bottom:
            return {x + w / 2 + 12, y + h + 12};
        case M::BottomLeft:
            return {x, y + h + 12};
        case M::Left:
            return {x, y + h / 2 + 12};
        case M::None:
            break;
    }
    return {x + w / 2, y + h / 2};
}

TEST_F(ElementTouchesTest, TapSelectsShowsTheMenuAndATapElsewhereUnselects) {
    auto a = add({300, 300, 200, 150});
    // Lies clear of the first element, which ends at y 450, so each tap can only hit one of them.
    auto b = add({300, 600, 100, 100});
    tapOn(*a);
    EXPECT_TRUE(a->isSelected);
    EXPECT_EQ(vc().selectedElements, std::vector<ElementPtr>{a});
    EXPECT_FALSE(a->resizerMarkerViews[0]->hidden());
    const auto& menu = ui::MenuController::shared();
    ASSERT_TRUE(menu.isMenuVisible());
    std::vector<std::string> titles;
    for (const auto& item : menu.visibleItems()) titles.push_back(item.title);
    // The comparison covers the order of the items as well as their presence.
    EXPECT_EQ(titles, (std::vector<std::string>{"Info", "Lock", "Copy", "Clone", "Delete", "Group"}));

    tapOn(*b);  // another element: it alone is selected
    EXPECT_FALSE(a->isSelected);
    EXPECT_TRUE(a->resizerMarkerViews[0]->hidden());
    EXPECT_EQ(vc().selectedElements, std::vector<ElementPtr>{b});

    touches().tap(win({700, 150}));  // the empty page
    runFor(0.3);
    EXPECT_FALSE(b->isSelected);
    EXPECT_TRUE(vc().selectedElements.empty());
    // A finished tap must leave no touch behind, or later gestures would be counted with a finger
    // that is gone.
    EXPECT_TRUE(vc().currentTouches.empty());
}

TEST_F(ElementTouchesTest, TapOnASelectedElementTogglesItsMenuAndADoubleTapOpensTheProperties) {
    auto a = add({300, 300, 200, 150});
    tapOn(*a);
    ASSERT_TRUE(ui::MenuController::shared().isMenuVisible());
    tapOn(*a);
    EXPECT_FALSE(ui::MenuController::shared().isMenuVisible());
    EXPECT_TRUE(a->isSelected);
    touches().doubleTap(win(middle(*a)));
    runFor(0.3);
    EXPECT_TRUE(vc().genericPopover->isPopoverVisible());
    EXPECT_TRUE(a->isSelected);
}

// Selecting comes with the lift, so the element is still unselected while the finger moves. The
// drag therefore has nothing to move and must not add records to the history.
TEST_F(ElementTouchesTest, DragOfAnUnselectedElementMovesNothingAndItsLiftSelects) {
    auto a = add({300, 300, 100, 100});
    dragPage(middle(*a), {80, 40});
    expectRect(rectOf(*a), {300, 300, 100, 100}, "unmoved");
    EXPECT_TRUE(a->isSelected);
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
}

struct SnapCase {
    const char* name;
    ui::Point finger;     // how far the finger moves
    ui::Point expected;   // where the element ends
    const char* readOut;  // during the last step
};

class MoveSnapTest : public ElementTouchesTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(MoveSnapTest, DragMovesTheSelectionSnappedToTheNeighbour) {
    const SnapCase& k = GetParam();
    // Its lines are far from the starting place of the moved element, so only the finger distance
    // of the case decides whether a snap happens.
    add({500, 100, 300, 60});  // the neighbour: left 500, centre 650, bottom 160
    auto a = add({200, 300, 100, 100});
    tapOn(*a);
    // The finger stays down because the read-out is visible only during the drag.
    dragPage(middle(*a), k.finger, false);
    EXPECT_TRUE(readOutShown());
    EXPECT_EQ(readOut(), k.readOut);
    // After a snap this is not where the finger last was: in LeftToLeft the last move is at x 547
    // and the lift at 550. The element must still end at 500, so the lift itself adds no movement.
    liftAt({middle(*a).x, middle(*a).y});
    EXPECT_FALSE(readOutShown());
    expectRect(rectOf(*a), {k.expected, {100, 100}}, k.name);
    // The snap must be fully taken into the element's position; a remainder here would shift the
    // view away from the model, which the next check compares.
    EXPECT_EQ(a->elementView->alignmentAdjustment, (ui::Point{0, 0}));
    expectRect(a->elementView->frame(), Element::viewFrameFor(k.expected, {100, 100}), "view");
    EXPECT_TRUE(a->isSelected);
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 2u);  // before and after
}

// The element starts at x 200, y 300. LeftToLeft brings its left edge to 497, 3 short of 500.
// CentreToCentre brings its centre to 648, 2 short of 650. TopToBottom brings its top to 163, 3
// below the bottom at 160. SnapsBackLeft overshoots to 504 and is pulled back. NoSnap ends at 300,
// away from every line of the neighbour. The names become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Cases, MoveSnapTest,
                         ::testing::Values(SnapCase{"NoSnap", {100, 0}, {300, 300}, "X: 300, Y: 300"},
                                           SnapCase{"LeftToLeft", {297, 0}, {500, 300}, "X: 500, Y: 300"},
                                           SnapCase{"CentreToCentre", {398, 0}, {600, 300}, "X: 600, Y: 300"},
                                           SnapCase{"TopToBottom", {0, -137}, {200, 160}, "X: 200, Y: 160"},
                                           SnapCase{"SnapsBackLeft", {304, 0}, {500, 300}, "X: 500, Y: 300"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElementTouchesTest, MoveOfTwoSelectedLeavesTheLockedOneAndOnlyLockedMovesNothing) {
    auto a = add({200, 300, 100, 100});
    auto b = add({200, 600, 100, 100});
    b->isLocked = true;
    tapOn(*a);
    // A tap would make `b` the only selected element, so it is added by hand; the list and the
    // element's flag have to be set together.
    a->mainViewController->selectedElements.push_back(b);  // as the box selection adds it
    b->isSelected = true;
    dragPage(middle(*a), {50, 20});
    expectRect(rectOf(*a), {250, 320, 100, 100}, "unlocked");
    expectRect(rectOf(*b), {200, 600, 100, 100}, "locked");

    vc().unselectAllControls();
    // The first drag left records, and the check below needs to see that the second drag adds
    // none.
    vc().historyMgr->clearHistory();
    tapOn(*b);
    dragPage(middle(*b), {50, 20});
    expectRect(rectOf(*b), {200, 600, 100, 100}, "locked alone");
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
    EXPECT_FALSE(readOutShown());
}

// Sides that the marker does not hold stay put. TopLeft moves the origin by (20, 30) and takes the
// same from the size, giving 180 x 170, while Right ignores the vertical part and only widens to
// 220.
struct ResizeCase {
    M marker;
    ui::Rect expected;  // after the finger moved by (20, 30) from (300, 300, 200, 200)
};

class MarkerResizeTest : public ElementTouchesTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(MarkerResizeTest, EachMarkerResizesByTheFinger) {
    const ResizeCase& k = GetParam();
    auto a = add({300, 300, 200, 200});
    tapOn(*a);
    dragPage(markerPoint(*a, k.marker), {20, 30}, false);
    EXPECT_TRUE(readOutShown());
    // During a resize the read-out shows the size instead of the position, for example "W: 180, H:
    // 170" for TopLeft.
    EXPECT_EQ(readOut(),
              ui::stringWithFormat("W: %0.0f, H: %0.0f", k.expected.size.width, k.expected.size.height));
    liftAt(markerPoint(*a, k.marker));
    expectRect(rectOf(*a), k.expected, "marker " + std::to_string(toInt(k.marker)));
    // -1 means that no marker is held. The lift has to restore it so that the next touch does not
    // start with an old marker.
    EXPECT_EQ(a->elementView->lastHitResizer, -1);
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerResizeTest,
                         ::testing::Values(ResizeCase{M::TopLeft, {320, 330, 180, 170}},
                                           ResizeCase{M::Top, {300, 330, 200, 170}},
                                           ResizeCase{M::TopRight, {300, 330, 220, 170}},
                                           ResizeCase{M::Right, {300, 300, 220, 200}},
                                           ResizeCase{M::BottomRight, {300, 300, 220, 230}},
                                           ResizeCase{M::Bottom, {300, 300, 200, 230}},
                                           ResizeCase{M::BottomLeft, {320, 300, 180, 230}},
                                           ResizeCase{M::Left, {320, 300, 180, 200}}),
                         [](const auto& info) {
                             return "Marker" + std::to_string(toInt(info.param.marker));
                         });

TEST_F(ElementTouchesTest, ResizeSnapsTheDraggedEdgesAndKeepsTheOthersWhereTheyWereShown) {
    struct Case {
        const char* name;
        M marker;
        ui::Rect neighbour;
        ui::Point finger;
        ui::Rect expected;
    };
    const Case cases[] = {
        // Right edge 520 snaps to the neighbour's right 523.
        {"BottomRight", M::BottomRight, {523, 100, 50, 50}, {20, 30}, {300, 300, 223, 230}},
        // The top-left corner at (280, 270) snaps by (-3, 2); right and bottom stay at 500.
        {"TopLeft", M::TopLeft, {277, 222, 50, 50}, {-20, -30}, {277, 272, 223, 228}},
        // The left edge at 496 (width 4) would snap to 499 (width 1): the snap keeps the minimum.
        {"LeftToMinimum", M::Left, {499, 900, 50, 50}, {196, 0}, {496, 300, 3, 200}},
    };
    // Each case gets its own pair of elements and removes both at the end, since a neighbour left
    // behind would offer its edges for snapping in the next case.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto n = add(k.neighbour);
        auto a = add({300, 300, 200, 200});
        tapOn(*a);
        dragPage(markerPoint(*a, k.marker), k.finger);
        expectRect(rectOf(*a), k.expected, k.name);
        EXPECT_EQ(a->elementView->alignmentAdjustment, (ui::Point{0, 0}));
        // Unselected before it is removed, so the selection does not keep an element that is no
        // longer on the page.
        vc().unselectAllControls();
        p->removeElementFromPage(a);
        p->removeElementFromPage(n);
    }
}

TEST_F(ElementTouchesTest, ResizeNeverGoesBelowThreePoints) {
    auto a = add({300, 300, 200, 200});
    tapOn(*a);
    // Unlimited, the size would become 200 - 260 = -60 by 200 - 250 = -50. Both stop at 3 and the
    // origin does not move.
    dragPage(markerPoint(*a, M::BottomRight), {-260, -250});
    expectRect(rectOf(*a), {300, 300, 3, 3}, "minimum");
}

TEST_F(ElementTouchesTest, LockedElementRefusesEveryMarker) {
    auto a = add({300, 300, 200, 200});
    a->isLocked = true;
    tapOn(*a);
    // Locking does not prevent selection. Without this check the loop could pass merely because no
    // element was selected.
    ASSERT_TRUE(a->isSelected);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        dragPage(markerPoint(*a, resizeMarkerFromInt(k)), {20, 30});
        expectRect(rectOf(*a), {300, 300, 200, 200}, "locked");
        EXPECT_TRUE(a->resizerMarkerViews[static_cast<size_t>(k)]->hidden());
    }
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
}

// Two drags leave two pairs of records. Two presses of undo use up both pairs, which is why the
// undo button is disabled after the second press and not halfway through a drag.
TEST_F(ElementTouchesTest, MoveAndResizeAreUndoneAndRedoneWithTheToolbarButtons) {
    auto a = add({300, 300, 200, 200});
    EXPECT_FALSE(vc().undoButton->enabled());
    EXPECT_FALSE(vc().redoButton->enabled());
    tapOn(*a);
    dragPage(middle(*a), {40, 50});
    expectRect(rectOf(*a), {340, 350, 200, 200}, "moved");
    // The marker point follows the moved element: the drag starts at (340 + 212, 350 + 212) =
    // (552, 562).
    dragPage(markerPoint(*a, M::BottomRight), {30, 20});
    expectRect(rectOf(*a), {340, 350, 230, 220}, "resized");
    EXPECT_TRUE(vc().undoButton->enabled());
    EXPECT_FALSE(vc().redoButton->enabled());

    // Each drag is recorded before and after, and one press undoes or redoes the whole drag.
    tapItem(vc().undoButton);
    expectRect(rectOf(*a), {340, 350, 200, 200}, "resize undone");
    // Undo has to update the view too, not just the stored rectangle.
    expectRect(a->elementView->frame(), Element::viewFrameFor({340, 350}, {200, 200}), "view follows");
    tapItem(vc().undoButton);
    expectRect(rectOf(*a), {300, 300, 200, 200}, "move undone");
    EXPECT_FALSE(vc().undoButton->enabled());
    EXPECT_TRUE(vc().redoButton->enabled());

    tapItem(vc().redoButton);
    expectRect(rectOf(*a), {340, 350, 200, 200}, "move redone");
    tapItem(vc().redoButton);
    expectRect(rectOf(*a), {340, 350, 230, 220}, "both redone");
    EXPECT_TRUE(vc().undoButton->enabled());
    EXPECT_FALSE(vc().redoButton->enabled());
}

// Builds two nested groups by hand. Every link is set in both directions, from the group to its
// members and back through `group`, and a member's position is relative to its group. Only the
// outermost group is added to the page.
TEST_F(ElementTouchesTest, GroupMembersPassTheirTouchesToTheOutermostGroup) {
    auto member = std::make_shared<PlainElement>("Box", "Box");
    member->position = {24, 24};
    member->size = {100, 100};
    auto inner = std::make_shared<GroupedElement>();
    inner->position = {12, 12};
    inner->size = {150, 150};
    inner->elementsInGroup = {member};
    member->group = inner;
    auto outer = std::make_shared<GroupedElement>();
    outer->position = {300, 300};
    outer->size = {200, 200};
    outer->elementsInGroup = {inner};
    inner->group = outer;
    for (const ElementPtr& e : std::vector<ElementPtr>{member, inner, outer}) {
        e->mainViewController = &vc();
        e->page = p;
    }
    p->addElementToPage(outer, false);
    outer->setSubElementsPage(p);
    outer->resize();
    // The point below can be converted to window coordinates only once the member's view is in the
    // window.
    ASSERT_TRUE(member->elementView && member->elementView->window());

    const ui::Point onMember = member->elementView->convertPointTo({60, 60}, nullptr);
    touches().tap(onMember);
    runFor(0.3);
    EXPECT_EQ(vc().selectedElements, std::vector<ElementPtr>{outer});
    EXPECT_FALSE(member->isSelected);

    // These are window points, not page points; at zoom 1 the distance is the same, so the group
    // moves by (30, 40).
    touches().drag(onMember, {onMember.x + 30, onMember.y + 40});
    runFor(0.3);
    expectRect(rectOf(*outer), {330, 340, 200, 200}, "group moved");
    // The member travels with its group, so its relative position must not change.
    expectRect(rectOf(*member), {24, 24, 100, 100}, "member keeps its place in the group");
}

// `lastHitResizer` belongs to the view and can outlive a touch. Each part plants an index by hand
// and checks that the new touch decides afresh whether it moves, resizes or only selects.
TEST_F(ElementTouchesTest, StaleMarkerIndexesNeverTurnATouchIntoAResize) {
    auto a = add({300, 300, 200, 200});
    auto b = add({600, 300, 100, 100});
    tapOn(*a);

    // On the selected element itself: a stale index from an earlier touch is a move.
    a->elementView->lastHitResizer = toInt(M::BottomRight);
    dragPage(middle(*a), {20, 10});
    expectRect(rectOf(*a), {320, 310, 200, 200}, "moved, not resized");

    // On another element far from the selected one's markers: nothing is dragged (and nothing
    // forwards back into the touched view), and the lift selects it.
    b->elementView->lastHitResizer = toInt(M::TopLeft);
    a->elementView->lastHitResizer = toInt(M::Right);
    // The touch starts at (650, 350), over 100 points to the right of the selected element's
    // marker points, which reach x 532.
    dragPage(middle(*b), {25, 25});
    expectRect(rectOf(*a), {320, 310, 200, 200}, "selected one untouched");
    expectRect(rectOf(*b), {600, 300, 100, 100}, "unselected one untouched");
    EXPECT_EQ(vc().selectedElements, std::vector<ElementPtr>{b});
    EXPECT_EQ(a->elementView->lastHitResizer, -1);
    EXPECT_EQ(b->elementView->lastHitResizer, -1);

    // Two selected: a touch on a marker of one moves both.
    a->isSelected = true;
    // The list and the flag are set by hand again, as a tap would leave just one element selected.
    vc().selectedElements.push_back(a);
    a->elementView->lastHitResizer = toInt(M::Left);
    // With one element selected this point, (532, 522), would start a resize. With two it moves
    // both by (10, 10) and keeps their sizes.
    dragPage(markerPoint(*a, M::BottomRight), {10, 10});
    expectRect(rectOf(*a), {330, 320, 200, 200}, "moved with the other");
    expectRect(rectOf(*b), {610, 310, 100, 100}, "moved with the other");
}

TEST_F(ElementTouchesTest, TouchOnAnotherElementNearTheSelectedOnesMarkerResizesIt) {
    auto a = add({300, 300, 200, 200});
    auto b = add({530, 530, 100, 100});  // its view covers a's bottom-right marker point
    tapOn(*a);
    // The touch is at (517, 517), 5 points past the marker point at (512, 512) and 13 short of the
    // second element's own rectangle. The marker of the selected element wins over the view lying
    // there, and the selection stays as it was.
    dragPage({a->position.x + 212 + 5, a->position.y + 212 + 5}, {20, 30});
    expectRect(rectOf(*a), {300, 300, 220, 230}, "resized");
    expectRect(rectOf(*b), {530, 530, 100, 100}, "untouched");
    EXPECT_EQ(vc().selectedElements, std::vector<ElementPtr>{a});
}

// One finger is on an element and the other on the empty page, and they lift in the reverse order.
// Each must be counted once while it is down, whichever view it landed on.
TEST_F(ElementTouchesTest, CanvasTouchesAreTrackedOnceByIdUntilTheyEnd) {
    auto a = add({300, 300, 200, 200});
    touches().down(0, win(middle(*a)));
    touches().down(1, win({700, 150}));
    EXPECT_EQ(vc().currentTouches.size(), 2u);
    touches().up(1, win({700, 150}));
    touches().up(0, win(middle(*a)));
    runFor(0.3);
    EXPECT_TRUE(vc().currentTouches.empty());
}

// `linkPage` counts from 1 and `switchToPage` from 0, so link 3 leads to index 2. With three
// pages, 0, 4 and negative or huge values must be ignored.
TEST_F(ElementTouchesTest, PresentationLinkTapFollowsOnlyLinksToPagesTheProjectHas) {
    store().currentProject->addNewPage();
    store().currentProject->addNewPage();  // three pages
    auto a = add({300, 300, 200, 200});
    state().appViewState = AppViewState::Presentation;
    struct Case {
        int linkPage;
        int switchedTo;  // -1: not followed
    } cases[] = {{1, 0}, {3, 2}, {0, -1}, {4, -1}, {-2, -1}, {1000000, -1}};
    // A followed link builds the target page's view in place of the shown one: each case starts
    // from the first page's view.
    const auto showFirstPage = [&] {
        vc().switchToPageStart(0);
        // The helpers convert points through `p`, and the tapped element is on the first page, so
        // `p` has to name that page again after each switch.
        p = page();
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.linkPage);
        showFirstPage();
        // Reset after the first page is shown, so a value other than -1 can only come from the
        // tap.
        vc().switchToPage = -1;
        a->linkPage = k.linkPage;
        tapOn(*a);
        EXPECT_EQ(vc().switchToPage, k.switchedTo);
        // A link to page 1 also leaves the current page at 0, so for that case only `switchToPage`
        // tells a followed link from an ignored one.
        EXPECT_EQ(state().currentPage, k.switchedTo < 0 ? 0 : k.switchedTo);
        EXPECT_TRUE(vc().selectionBox->hidden());
        EXPECT_EQ(vc().selectionBox->superview(), nullptr);
    }
    // While a pan is under way the lift only clears the flags.
    showFirstPage();
    a->linkPage = 2;
    vc().switchToPage = -1;
    // The touch is sent in two halves because the panning flag has to be raised while the finger
    // is down. Page 2 exists, so the link would be followed if the flag were not set.
    touches().down(0, win(middle(*a)));
    vc().isPanningPageView = true;
    touches().up(0, win(middle(*a)));
    EXPECT_EQ(vc().switchToPage, -1);
    EXPECT_FALSE(vc().isPanningPageView);
}

TEST_F(ElementTouchesTest, PinchOnThePageViewRecordsItsCentre) {
    PagePinchGestureRecognizer* pinch = nullptr;
    for (const auto& r : vc().view()->gestureRecognizers()) {
        // The pointer is borrowed from the view's list of recognizers, which keeps the object
        // alive during the test.
        if (auto* found = dynamic_cast<PagePinchGestureRecognizer*>(r.get())) pinch = found;
    }
    ASSERT_TRUE(pinch);
    touches().pinch({400, 500}, 100, 200);
    EXPECT_NEAR(pinch->centerOfPinch.x, 400, 1e-3);
    EXPECT_NEAR(pinch->centerOfPinch.y, 500, 1e-3);
}

}  // namespace
}  // namespace wm::testing
