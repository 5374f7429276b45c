/*
 * Checks how a moving selection snaps to other elements on the page and which guide lines that
 * shows. The fixture wires a real AlignmentGuideManager into a booted controller and selects one
 * element. The tests set the manager's bounds, from elements or from a plain rectangle, then run a
 * check against the page's elements. Each check returns the offset that would snap the bounds and
 * places or hides the six lines, so bounds have to be set or shifted before the check that relies
 * on them. All expected numbers are in view-frame coordinates, not element positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "canvas/AlignmentGuideManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/Window.h"

namespace wm::testing {
namespace {

using M = ResizeMarker;

class AlignmentGuideManagerTest : public CanvasTest {
  protected:
    // The manager gets its controller before the lines are added, because they go into the
    // controller's view. The selection matters as well: checkAlignmentsWithElements leaves
    // selected elements out as targets, so moving does not snap to itself.
    void SetUp() override {
        CanvasTest::SetUp();
        guides = std::make_shared<AlignmentGuideManager>();
        vc->alignGuideMgr = guides;
        guides->mainViewController = vc;
        guides->addGuidelinesToView();
        // View frame (100, 300, 125, 125): minX 100, midX 162.5, maxX 225; minY 300, midY 362.5, maxY 425.
        moving = addElement({112, 312, 100, 100});
        vc->selectedElements = {moving};
    }

    // An element whose view frame is f.
    ElementPtr target(ui::Rect f) {
        // Inverts the element-to-view margin: a view frame starts 12 before the element and is 25
        // larger. For example, f (104, 600, 60, 30) needs an element at (116, 612) sized 35 by 5.
        return addElement({f.origin.x + 12, f.origin.y + 12, f.size.width - 25, f.size.height - 25});
    }

    // Gives the visible lines as letters in the fixed order L, C, R, T, M, B, so one string
    // comparison catches both a missing line and an extra one.
    std::string shownLines() const {
        std::string s;
        const std::pair<const char*, ui::ImageView*> lines[] = {
            {"L", guides->leftGuideLine.get()},   {"C", guides->centerGuideLine.get()},
            {"R", guides->rightGuideLine.get()},  {"T", guides->topGuideLine.get()},
            {"M", guides->middleGuideLine.get()}, {"B", guides->bottomGuideLine.get()}};
        for (const auto& [name, line] : lines) {
            if (!line->hidden()) s += name;
        }
        return s;
    }

    std::shared_ptr<AlignmentGuideManager> guides;
    ElementPtr moving;
};

TEST_F(AlignmentGuideManagerTest, SnapsToNeighboursEdgesAndCentres) {
    struct Case {
        const char* name;
        std::vector<ui::Rect> others;
        M marker;
        ui::Point expected;
        const char* lines;
    };
    const ui::Rect overlapping{102, 302, 125, 125};  // every rule matches by 2
    // Offsets are target minus moving: a left edge at 104 against 100 gives 4. When an edge meets
    // a different kind of edge, the 12 margin is taken off: the target at 85, 60 wide, has its
    // centre at 115, and 115 - 12 - 100 gives 3. In the "left and centre" case the left differs by
    // 2, but the centre meets the target's right edge, 172 - 12 - 162.5 = -2.5, and that later
    // rule sets the result while both lines stay shown.
    const Case cases[] = {
        {"left onto left edge", {{104, 600, 60, 30}}, M::None, {4, 0}, "L"},
        {"left onto centre", {{85, 600, 60, 30}}, M::None, {3, 0}, "L"},
        {"centre onto centre", {{110.5f, 600, 100, 30}}, M::None, {-2, 0}, "C"},
        {"right onto right edge: 5 matches", {{130, 600, 100, 30}}, M::None, {5, 0}, "R"},
        {"5.5 does not match", {{130.5f, 600, 100, 30}}, M::None, {0, 0}, ""},
        {"left and centre: the centre's value", {{102, 600, 70, 30}}, M::None, {-2.5f, 0}, "LC"},
        {"later element wins", {{103, 600, 60, 30}, {98, 700, 60, 30}}, M::None, {-2, 0}, "L"},
        {"top onto top edge", {{600, 303, 60, 30}}, M::None, {0, 3}, "T"},
        {"middle onto middle", {{600, 338.5f, 60, 50}}, M::None, {0, 1}, "M"},
        {"bottom onto bottom edge", {{600, 371, 60, 50}}, M::None, {0, -4}, "B"},
        {"a move uses every rule", {overlapping}, M::None, {2, 2}, "LCRTMB"},
        {"top-left marker", {overlapping}, M::TopLeft, {2, 2}, "LT"},
        {"top marker", {overlapping}, M::Top, {0, 2}, "T"},
        {"top-right marker", {overlapping}, M::TopRight, {2, 2}, "RT"},
        {"right marker", {overlapping}, M::Right, {2, 0}, "R"},
        {"bottom-right marker", {overlapping}, M::BottomRight, {2, 2}, "RB"},
        {"bottom marker", {overlapping}, M::Bottom, {0, 2}, "B"},
        {"bottom-left marker", {overlapping}, M::BottomLeft, {2, 2}, "LB"},
        {"left marker", {overlapping}, M::Left, {2, 0}, "L"},
        {"nothing near", {{600, 600, 60, 60}}, M::None, {0, 0}, ""},
    };
    for (const auto& c : cases) {
        std::vector<ElementPtr> added;
        for (const auto& f : c.others) added.push_back(target(f));
        guides->setAlignmentBoundsWithElements(vc->selectedElements);
        EXPECT_EQ(guides->checkAlignmentsWithElements(page->elements, c.marker), c.expected) << c.name;
        EXPECT_EQ(shownLines(), c.lines) << c.name;
        // The targets go away after each case, since a leftover neighbour could match in the next
        // one and override its offset.
        for (const auto& e : added) page->removeElementFromPage(e);
    }
}

TEST_F(AlignmentGuideManagerTest, LinesStandOverTheSnappedEdgeAcrossTheCanvas) {
    target({104, 600, 60, 30});
    guides->setAlignmentBoundsWithElements(vc->selectedElements);
    guides->checkAlignmentsWithElements(page->elements, M::None);
    // The line stands at the target's visible edge, 104 + 12 = 116, not at the edge of its view
    // frame.
    EXPECT_EQ(guides->leftGuideLine->frame(), (ui::Rect{116, 0, 1, 968}));
    EXPECT_EQ(guides->leftGuideLine->superview(), vc->view().get());
    // The page view keeps only the canvas and the element views.
    EXPECT_EQ(page->pageView->subviews().size(), 1 + page->elements.size());

    setZoom(0.5f);
    // The lines live outside the scaled page view, so the manager has to apply the zoom itself:
    // 116 becomes 58 and the height 968 becomes 484, while the thickness stays 1.
    guides->checkAlignmentsWithElements(page->elements, M::None);
    EXPECT_EQ(guides->leftGuideLine->frame(), (ui::Rect{58, 0, 1, 484}));
}

// A line is placed once per check, where its last match puts it: a check that leaves every line
// where it was repaints nothing, and one that moves a line repaints only its old and new place.
TEST_F(AlignmentGuideManagerTest, ALineRepaintsOnlyWhereItWasAndWhereItEnds) {
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 1400, 1000});
    window->addSubview(vc->view());
    // Both match (by 4 and by -2); the later one places the line, at 98 + 12.
    target({104, 600, 60, 30});
    target({98, 700, 60, 30});
    guides->setAlignmentBoundsWithElements(vc->selectedElements);
    guides->checkAlignmentsWithElements(page->elements, M::None);
    ASSERT_EQ(shownLines(), "L");
    ASSERT_EQ(guides->leftGuideLine->frame().origin.x, 110);
    // Discards the damage from building and first placing the line, so that the next reading
    // covers the second check alone.
    window->takeDamage();

    guides->checkAlignmentsWithElements(page->elements, M::None);
    EXPECT_TRUE(window->takeDamage().empty()) << "nothing moved";

    // The left bound is now 101, so the matches are 3 and -3. The offset changes, but the later
    // target still puts the line at 110.
    guides->adjustBounds({1, 0});
    guides->checkAlignmentsWithElements(page->elements, M::None);
    ASSERT_EQ(guides->leftGuideLine->frame().origin.x, 110);
    EXPECT_TRUE(window->takeDamage().empty()) << "still snapped to the same edge";

    // Shifts add up: the left bound is now 401, out of reach of both targets, so the line gets
    // hidden.
    guides->adjustBounds({300, 0});
    guides->checkAlignmentsWithElements(page->elements, M::None);
    EXPECT_EQ(shownLines(), "");
    const std::vector<ui::Rect> hidden = window->takeDamage();
    // Hiding one line should damage one narrow strip around x 110 to 111: the line's width, the
    // layer's drawing margin on both sides and 2 points of slack.
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_LE(hidden[0].width(), 1 + 2 * ui::Layer::kDrawMargin + 2);
    EXPECT_LE(hidden[0].minX(), 110);
    EXPECT_GE(hidden[0].maxX(), 111);
    // The view belongs to the fixture's controller and outlives this local window, so it is
    // detached first.
    vc->view()->removeFromSuperview();
}

TEST_F(AlignmentGuideManagerTest, SelectionIsNoTargetButAGhostSnapsToEverything) {
    auto other = target({104, 600, 60, 30});
    vc->selectedElements = {moving, other};
    guides->setAlignmentBoundsWithElements({moving});
    // The other element would match by 4 here, and gives no offset because it is selected.
    EXPECT_EQ(guides->checkAlignmentsWithElements(page->elements, M::None), (ui::Point{0, 0}));

    guides->setAlignmentBounds({101, 1000, 125, 125});
    // Against the moving element (left 100: -1) and then the other (left 104: 3).
    EXPECT_EQ(guides->checkNewAlignmentsWithElements(page->elements), (ui::Point{3, 0}));

    // With nothing selected the check returns no offset, although the other element's left edge is
    // within reach, and it hides the lines the previous check showed.
    vc->selectedElements.clear();
    guides->setAlignmentBounds({100, 300, 125, 125});
    EXPECT_EQ(guides->checkAlignmentsWithElements(page->elements, M::None), (ui::Point{0, 0}));
    EXPECT_EQ(shownLines(), "");
}

TEST_F(AlignmentGuideManagerTest, BoundsFromTheSelectionAndTheirShift) {
    auto far = addElement({400, 500, 50, 50});  // view frame (388, 488, 75, 75)
    guides->setAlignmentBoundsWithElements({moving, far});
    // The bounds are the union of both view frames and the middles come from that union: (100 +
    // 463) / 2 = 281.5 and (300 + 563) / 2 = 431.5.
    EXPECT_EQ((std::vector<float>{guides->minX, guides->midX, guides->maxX, guides->minY, guides->midY,
                                  guides->maxY}),
              (std::vector<float>{100, 281.5f, 463, 300, 431.5f, 563}));
    far->isLocked = true;  // a locked later element does not widen them
    guides->setAlignmentBoundsWithElements({moving, far});
    EXPECT_EQ(guides->maxX, 225);
    moving->isLocked = true;  // a locked first one still counts
    guides->setAlignmentBoundsWithElements({moving, far});
    EXPECT_EQ(guides->minX, 100);
    // An empty list leaves the earlier bounds standing instead of resetting them to zero.
    guides->setAlignmentBoundsWithElements({});
    EXPECT_EQ(guides->minX, 100);
    guides->adjustBounds({10, -5});
    EXPECT_EQ((std::vector<float>{guides->minX, guides->midX, guides->maxX, guides->minY, guides->midY,
                                  guides->maxY}),
              (std::vector<float>{110, 172.5f, 235, 295, 357.5f, 420}));
}

}  // namespace
}  // namespace wm::testing
