// Creating elements from the palette in the booted editor: drags onto the page with their ghost,
// guides and edge rules, taps, holds, cancels, and what a creation leaves behind (selection, undo
// entry, saved file, analytics event).

#include <string>

#include "canvas/AlignmentGuideManager.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "model/HistoryManager.h"
#include "panels/ElementPalette.h"
#include "panels/ElementPaletteButton.h"
#include "panels/ElementPaletteCategoryView.h"
#include "platform/services/Analytics.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {
namespace {

// Boots the editor on one saved, empty page and drives the palette's container button with
// simulated touches. Tests give drop points in page coordinates, and the helpers turn them into
// window points.
class DragToCreateTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        startOnSavedPage("Drops", 1);
        p = page();
        // An ASSERT here stops the set-up before the lines below use a missing page view.
        ASSERT_TRUE(p && p->pageView);
        button = buttonFor("ContainerElem");
        ASSERT_TRUE(button);
        // At 0.5 the 1338 x 968 canvas covers 669 x 484 points on the screen.
        setZoom(0.5f);
    }
    void TearDown() override {
        // The fixture's own references go before the app is torn down, so that they do not keep
        // the page and button alive through it.
        p.reset();
        button.reset();
        AppFixture::TearDown();
    }

    void setZoom(float s) {
        // The stored scale, the view's transform and its frame have to agree; changing one alone
        // would make touches and page points disagree.
        p->pageScale = s;
        p->pageView->setTransform(ui::AffineTransform::scale(s, s));
        p->pageView->setFrame({p->position, {p->canvasSize.width * s, p->canvasSize.height * s}});
    }

    std::shared_ptr<ElementPaletteButton> buttonFor(const std::string& className) const {
        // Searches by the class of each button's template element and gives null if none matches.
        for (const auto& b : vc().elementPalette->category(PaletteCategory::All)->buttons())
            if (b->theElement->className() == className) return b;
        return nullptr;
    }

    ui::Point onButton() const { return button->convertPointTo({40, 25}, nullptr); }
    // The conversion goes through the page view's transform, so the result holds only for the
    // current zoom.
    ui::Point win(ui::Point pagePoint) const { return p->pageView->convertPointTo(pagePoint, nullptr); }

    // Down on the button, held past the palette's scroll delay, then moved in steps to `to`
    // (window points); the finger stays down.
    void dragTo(ui::Point to, int steps = 12) {
        const ui::Point from = onButton();
        touches().down(0, from);
        touches().wait(0.2);
        for (int i = 1; i <= steps; ++i) {
            // The moves run in a straight line with equal steps, and the last one lands on the
            // target itself.
            touches().move(0, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
            touches().wait(touches().stepInterval);
        }
    }
    void dropAt(ui::Point pagePoint) {
        dragTo(win(pagePoint));
        touches().up(0, win(pagePoint));
        // Gives the ghost's animations and the work after a drop time to finish before anything is
        // checked.
        runFor(1);
    }

    std::size_t historyCount() const { return vc().historyMgr->actionHistory.size(); }
    std::string analytics() const {
        auto data = ui::Files::readFile(ui::Analytics::logPath());
        // A missing log reads as empty text, so a search in it finds nothing.
        return data ? std::string(data->begin(), data->end()) : std::string();
    }
    std::shared_ptr<Project> savedProject() const {
        // Reads the project from disk anew, so it shows what was saved and not what the editor
        // holds in memory.
        return ProjectArchive::readProjectFile(documentPath(state().currentProjectId.value_or("")));
    }

    PagePtr p;
    std::shared_ptr<ElementPaletteButton> button;
};

// A container is 300 x 200; its ghost over the page is its preview, 315 x 215, so a drop centres
// the element by 157.5 and 107.5. The canvas is 1338 x 968.
TEST_F(DragToCreateTest, DropsInsideAtEachEdgeRuleAndOutside) {
    struct Case {
        const char* name;
        ui::Point drop;  // page points
        bool creates;
        ui::Point position;
    };
    // Inside, 400 - 157.5 gives 242.5 and 300 - 107.5 gives 192.5. Near the left and top the
    // position is held at 20: a drop at x 100 would give -57.5. At the right and bottom the
    // ghost's size sets the limit: 1338 - 315 = 1023 and 968 - 215 = 753. A drop point on the left
    // or top edge itself already counts as outside.
    const Case cases[] = {
        {"inside", {400, 300}, true, {242.5f, 192.5f}},   {"left rule", {100, 300}, true, {20, 192.5f}},
        {"top rule", {400, 60}, true, {242.5f, 20}},      {"right rule", {1300, 300}, true, {1023, 192.5f}},
        {"bottom rule", {400, 950}, true, {242.5f, 753}}, {"left and top", {30, 30}, true, {20, 20}},
        {"on the left edge", {0, 300}, false, {}},        {"on the top edge", {400, 0}, false, {}},
        {"outside left", {-20, 300}, false, {}},          {"outside below", {400, 990}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = p->elements.size();
        // Read again for each case, so that entries from earlier creations do not disturb the
        // comparison.
        const std::size_t entries = historyCount();
        dropAt(c.drop);
        // The status is the same for drops that create nothing; it tells where the drag ended, not
        // whether an element was made.
        EXPECT_EQ(button->touchStatus, TouchStatus::DroppedOnPage);
        EXPECT_EQ(button->ghostView->superview(), nullptr);
        // Clipping is off while the ghost lies over the page and has to be on again after any
        // drop.
        EXPECT_TRUE(p->pageView->clipsToBounds());
        EXPECT_TRUE(vc().positionLabelView->hidden());
        if (!c.creates) {
            EXPECT_EQ(p->elements.size(), before);
            EXPECT_EQ(historyCount(), entries);
            continue;
        }
        ASSERT_EQ(p->elements.size(), before + 1);
        const ElementPtr e = p->elements.back();
        EXPECT_EQ(e->className(), "ContainerElem");
        EXPECT_EQ(e->position, c.position);
        EXPECT_EQ(e->size, (ui::Size{300, 200}));
        EXPECT_EQ(e->page.lock(), p);
        EXPECT_EQ(e->mainViewController, &vc());
        EXPECT_EQ(e->elementView->superview(), p->pageView.get());
        // The page gets an element of its own, while the button keeps its template for the next
        // drag.
        EXPECT_NE(e, button->theElement);
        ASSERT_EQ(vc().selectedElements.size(), 1u);
        EXPECT_EQ(vc().selectedElements.front(), e);
        EXPECT_TRUE(e->isSelected);
        EXPECT_EQ(historyCount(), entries + 1);
        // Taken off again, so that the next case has no element to snap to.
        vc().unselectAllControls();
        p->removeElementFromPage(e);
        e->destroyView();
        if (e->elementView) e->elementView->removeFromSuperview();
    }
    // The template never joins a page.
    EXPECT_TRUE(button->theElement->page.expired());
}

TEST_F(DragToCreateTest, ADropRunsTheChangePipeline) {
    // Holding the old image keeps it alive, so a new thumbnail cannot reuse its address and look
    // unchanged.
    const ui::ImagePtr thumbnailBefore = p->thumbnail;
    dropAt({400, 300});
    ASSERT_EQ(p->elements.size(), 1u);
    const ElementPtr e = p->elements.front();
    EXPECT_NE(p->thumbnail, thumbnailBefore);
    ASSERT_EQ(historyCount(), 1u);
    EXPECT_EQ(vc().historyMgr->actionHistory.front()->actionType, HistoryActionType::Create);

    // The file on disk holds the element where it was dropped.
    auto saved = savedProject();
    ASSERT_TRUE(saved && !saved->pages.empty());
    ASSERT_EQ(saved->pages.front()->elements.size(), 1u);
    EXPECT_EQ(saved->pages.front()->elements.front()->className(), "ContainerElem");
    EXPECT_EQ(saved->pages.front()->elements.front()->position, (ui::Point{242.5f, 192.5f}));

    const std::string log = analytics();
    EXPECT_NE(log.find("\"Add Control\""), std::string::npos) << log;
    // The event carries the name "Container", not the class name "ContainerElem".
    EXPECT_NE(log.find("\"Control\":\"Container\""), std::string::npos) << log;

    vc().undoButtonClicked();
    runFor(0.5);
    EXPECT_TRUE(p->elements.empty());
    // The local pointer keeps the undone element alive, so its view can still be checked for
    // having left the page.
    EXPECT_EQ(e->elementView->superview(), nullptr);
}

TEST_F(DragToCreateTest, TheGhostFollowsOverThePageSnapsAndShowsThePosition) {
    // A container already on the page at (100, 100).
    dropAt({257.5f, 207.5f});
    ASSERT_EQ(p->elements.size(), 1u);
    // 257.5 - 157.5 and 207.5 - 107.5 both give 100, the line that the second drag snaps to.
    ASSERT_EQ(p->elements.front()->position, (ui::Point{100, 100}));

    // 2.5 points right of lining up with its left edge, well below it.
    dragTo(win({260, 600}));
    EXPECT_EQ(button->touchStatus, TouchStatus::DraggingOverPage);
    EXPECT_EQ(button->ghostView->superview(), p->pageView.get());
    EXPECT_EQ(button->ghostView->frame().size, (ui::Size{315, 215}));
    // The ghost is now a child of the page view, which would cut it off at the page's edges if it
    // still clipped.
    EXPECT_FALSE(p->pageView->clipsToBounds());
    // Without snapping the left edge would be at 260 - 157.5 = 102.5, so -2.5 brings it to 100.
    EXPECT_EQ(button->alignmentAdjustment.x, -2.5f);
    EXPECT_FALSE(vc().alignGuideMgr->leftGuideLine->hidden());
    EXPECT_FALSE(vc().positionLabelView->hidden());
    // The label shows whole numbers only; the element keeps 600 - 107.5 = 492.5.
    EXPECT_EQ(vc().positionLabel->text(), "X: 100, Y: 492");
    touches().up(0, win({260, 600}));
    runFor(1);
    ASSERT_EQ(p->elements.size(), 2u);
    EXPECT_EQ(p->elements.back()->position, (ui::Point{100, 492.5f}));
    EXPECT_TRUE(vc().alignGuideMgr->leftGuideLine->hidden());
}

TEST_F(DragToCreateTest, AFirstMoveLeftOfThePaletteGoesStraightOntoThePage) {
    touches().down(0, onButton());
    // A much shorter hold than dragTo uses, followed by one long move, so the finger reaches the
    // page without a step over the palette.
    touches().wait(0.05);
    touches().move(0, win({400, 300}));
    EXPECT_EQ(button->touchStatus, TouchStatus::DraggingOverPage);
    EXPECT_EQ(button->ghostView->superview(), p->pageView.get());
    // The shrink's callback no longer shows the ghost in the controller's view.
    runFor(0.5);
    // Checked a second time because the animation begun by the touch ends in between, and its
    // callback must leave a ghost that is already on the page where it is.
    EXPECT_EQ(button->touchStatus, TouchStatus::DraggingOverPage);
    EXPECT_EQ(button->ghostView->superview(), p->pageView.get());
    touches().up(0, win({400, 300}));
    runFor(1);
    ASSERT_EQ(p->elements.size(), 1u);
    EXPECT_EQ(p->elements.front()->position, (ui::Point{242.5f, 192.5f}));
}

TEST_F(DragToCreateTest, ATapCreatesAtTheMiddleOfTheScreen) {
    struct Case {
        float zoom;
        ui::Point correction;  // for a 300 x 200 element
    };
    // The position is corrected below zoom 1: at 0.75 by -40 across and by -200 * 0.1 / 0.75,
    // about -26.7, down.
    for (const Case& c : {Case{1, {0, 0}}, Case{0.75f, {-40, -200 * 0.1f / 0.75f}}}) {
        SCOPED_TRACE(c.zoom);
        setZoom(c.zoom);
        const std::size_t entries = historyCount();
        touches().tap(onButton());
        EXPECT_EQ(button->touchStatus, TouchStatus::Released);
        // After a tap the ghost sits in the controller's view, not in the page, so its frame below
        // is in that view's points.
        EXPECT_EQ(button->ghostView->superview(), vc().view().get());
        // Centred on (500, 372), at the page's zoom.
        const ui::Size ghost{315 * c.zoom, 215 * c.zoom};
        EXPECT_EQ(button->ghostView->frame(),
                  (ui::Rect{500 - ghost.width / 2, 372 - ghost.height / 2, ghost.width, ghost.height}));
        runFor(1);
        ASSERT_FALSE(p->elements.empty());
        const ElementPtr e = p->elements.back();
        // The element is placed from (512, 404), not from the ghost's centre at (500, 372).
        const ui::Point q = p->pageView->convertPointFrom({512, 404}, vc().view().get());
        // Half the zoomed ghost is taken off a page point. At 0.75 that is 118.125, and with the
        // correction 158.125, close to the 157.5 of zoom 1.
        EXPECT_FLOAT_EQ(e->position.x, q.x + c.correction.x - ghost.width / 2);
        EXPECT_FLOAT_EQ(e->position.y, q.y + c.correction.y - ghost.height / 2);
        EXPECT_TRUE(e->isSelected);
        EXPECT_EQ(button->ghostView->superview(), nullptr);
        EXPECT_EQ(historyCount(), entries + 1);
    }
}

TEST_F(DragToCreateTest, APaletteReplacedMidDragLeavesNothingBehind) {
    dragTo(win({400, 300}));
    ASSERT_EQ(button->ghostView->superview(), p->pageView.get());
    // The drag is still under way here. The test's own reference keeps the old button alive, so
    // its ghost can be checked after its palette has been replaced.
    vc().elementPalette = std::make_shared<ElementPalette>(&vc(), p);
    EXPECT_EQ(button->ghostView->superview(), nullptr);
    EXPECT_TRUE(p->pageView->clipsToBounds());
    EXPECT_TRUE(vc().positionLabelView->hidden());
    // The finger is still down, so the rest of its touch must not bring the ghost back or create
    // anything.
    touches().move(0, win({420, 320}));
    touches().up(0, win({420, 320}));
    runFor(1);
    EXPECT_TRUE(p->elements.empty());
    EXPECT_EQ(historyCount(), 0u);
}

TEST_F(DragToCreateTest, WithoutAPageThePaletteBuildsAndTouchesCreateNothing) {
    ProjectPtr project = store().currentProject;
    // A copy of the list, which keeps the pages alive while the project has none and lets the end
    // of the test put them back.
    auto pages = project->pages;
    project->pages.clear();
    ElementPalette palette(&vc(), nullptr);
    EXPECT_EQ(palette.category(PaletteCategory::All)->buttons().size(),
              vc().elementPalette->category(PaletteCategory::All)->buttons().size());
    touches().down(0, onButton());
    touches().wait(0.5);
    touches().up(0, onButton());
    runFor(1);
    EXPECT_EQ(button->ghostView->superview(), nullptr);
    // The page view still exists and can turn page points into window points, though its page no
    // longer belongs to the project.
    dropAt({400, 300});
    EXPECT_EQ(button->ghostView->superview(), nullptr);
    for (const auto& page : pages) EXPECT_TRUE(page->elements.empty());
    EXPECT_EQ(historyCount(), 0u);
    project->pages = pages;
}

TEST_F(DragToCreateTest, HoldsDragsBackOntoThePaletteAndCancelsCreateNothing) {
    // Held without moving: the ghost shows beside the finger, then shrinks away.
    touches().down(0, onButton());
    touches().wait(0.5);
    // Holding alone is enough to show the ghost, without any move.
    EXPECT_EQ(button->touchStatus, TouchStatus::Held);
    EXPECT_EQ(button->ghostView->superview(), vc().view().get());
    touches().up(0, onButton());
    EXPECT_EQ(button->touchStatus, TouchStatus::Released);
    runFor(1);
    EXPECT_EQ(button->ghostView->superview(), nullptr);

    // Dragged over the palette only, level with the button: an upward or downward drag would
    // scroll the column once it is taller than the palette.
    const ui::Point overPalette{960, onButton().y};
    dragTo(overPalette);
    EXPECT_EQ(button->touchStatus, TouchStatus::DraggingOverPalette);
    touches().up(0, overPalette);
    EXPECT_EQ(button->touchStatus, TouchStatus::DroppedOnPalette);
    runFor(1);

    // Cancelled over the page.
    dragTo(win({400, 300}));
    EXPECT_EQ(button->touchStatus, TouchStatus::DraggingOverPage);
    touches().cancel(0, win({400, 300}));
    // A cancel ends in the same status as a release over the palette, even with the finger over
    // the page, so no element is made.
    EXPECT_EQ(button->touchStatus, TouchStatus::DroppedOnPalette);
    EXPECT_TRUE(vc().positionLabelView->hidden());
    EXPECT_TRUE(p->pageView->clipsToBounds());
    runFor(1);
    EXPECT_EQ(button->ghostView->superview(), nullptr);

    EXPECT_TRUE(p->elements.empty());
    EXPECT_EQ(historyCount(), 0u);
    EXPECT_EQ(analytics().find("Add Control"), std::string::npos);
}

TEST_F(DragToCreateTest, ANewTouchSoonAfterAShrinkKeepsItsGhost) {
    dragTo({960, 300});
    touches().up(0, {960, 300});
    // Within the shrink-away's 0.5 s the next drag begins and reaches the page.
    touches().wait(0.1);
    dragTo(win({400, 300}));
    // Long enough for the first drag's shrink to have ended, whose completion must not take away
    // the ghost of the second.
    runFor(0.6);
    EXPECT_EQ(button->ghostView->superview(), p->pageView.get());
    // The shrink changes the ghost's look, so the new drag has to restore full opacity and the
    // plain transform.
    EXPECT_EQ(button->ghostView->alpha(), 1);
    EXPECT_TRUE(button->ghostView->transform().isIdentity());
    touches().up(0, win({400, 300}));
    runFor(1);
    EXPECT_EQ(p->elements.size(), 1u);
}

TEST_F(DragToCreateTest, ADragBackOverThePaletteStillCreatesWhereItIsReleased) {
    setZoom(1);
    // The canvas reaches under the open palette at zoom 1.
    dragTo(win({600, 300}));
    const ui::Point over = {950, 300};
    // x 950 lies over the palette, but at this zoom the canvas lies beneath it, and a drag that
    // has reached the page still counts as one over the page.
    touches().move(0, over);
    touches().up(0, over);
    runFor(1);
    ASSERT_EQ(p->elements.size(), 1u);
    const ui::Point m = p->pageView->convertPointFrom(over, nullptr);
    // The usual centring by half the ghost applies, with no edge rule or snapping in play.
    const ui::Point expected{m.x - 157.5f, m.y - 107.5f};
    EXPECT_EQ(p->elements.front()->position, expected);
}

}  // namespace
}  // namespace wm::testing
