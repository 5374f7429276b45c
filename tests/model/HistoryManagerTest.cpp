/*
 * Runs the undo and redo history against a page with four elements and compares the page before
 * and after. New entries go to the front of actionHistory, and historyIndex counts how many
 * entries from the front are undone: 0 means nothing to redo, the full size means nothing to undo.
 * The tests edit the model directly and log around the change, before or after it as the kind of
 * action needs. The page is compared as text, and building that text also checks that the model
 * and the views agree on their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../canvas/CanvasTestSupport.h"
#include "model/GroupedElement.h"
#include "model/HistoryManager.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/ImageView.h"

namespace wm::testing {
namespace {

using T = HistoryActionType;

// Puts a fresh history into the controller and four named elements on the page, A at the back and
// D in front. The history is the controller's own manager too, so log, undo and redo calls act on
// the buttons the tests look at.
class HistoryManagerTest : public CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        history = std::make_shared<HistoryManager>();
        history->mainViewController = vc;
        // The controller's own wiring of the toolbar's undo and redo.
        history->onButtonsChange = vc->historyMgr->onButtonsChange;
        // This has to follow the line that takes the callback from the old manager. The other way
        // round, history would copy the callback from itself and the buttons would not follow it.
        vc->historyMgr = history;
        vc->undoButton = std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::Undo);
        vc->redoButton = std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::Redo);
        // A fresh history has nothing to undo or redo, and the buttons start out in agreement with
        // that.
        vc->undoButton->setEnabled(false);
        vc->redoButton->setEnabled(false);
        for (const char* n : {"A", "B", "C", "D"}) {
            // The count so far sets x, so A to D stand at 10, 20, 30 and 40 and differ in the text
            // that state builds.
            auto e = addElement({10.0f * static_cast<float>(elements.size() + 1), 20, 120, 120});
            e->name = n;
            elements.push_back(e);
        }
    }

    void TearDown() override {
        // The table test calls TearDown and SetUp again within one fixture. Without this, the new
        // elements would be added behind the old ones, and el would find the old A first.
        elements.clear();
        history.reset();
        CanvasTest::TearDown();
    }

    // Searches the elements made by SetUp and not the page, so it still finds one that was deleted
    // or moved into a group. Any other name gives null, as would "E" in the create case.
    ElementPtr el(const char* n) const {
        for (const auto& e : elements) {
            if (e->name == n) return e;
        }
        return nullptr;
    }

    // Writes the fields that the edits change, and for a group its members in order, by recursion.
    // Two states with equal text therefore agree in nesting, order, values and selection marks.
    static void describe(std::ostream& out, const Element& e) {
        out << e.name << "(" << e.position.x << "," << e.position.y << " " << e.size.width << "x"
            << e.size.height << " '" << e.text << "' f" << e.fontSize << " th" << e.thickness << " i"
            << e.activeTabIndex << " c" << e.textColor << "/" << e.bgColor << "/" << e.borderColor
            << (e.isLocked ? " L" : "") << (e.isRotated ? " R" : "") << (e.isOn ? "" : " off")
            << (e.isSelected ? " *" : "");
        if (auto g = dynamic_cast<const GroupedElement*>(&e)) {
            out << " [";
            for (const auto& m : g->elementsInGroup) describe(out, *m);
            out << "]";
        }
        out << ")";
    }

    // The page as saving would write it and as the canvas shows it; the two orders must agree.
    std::string state() const {
        std::ostringstream out;
        for (const auto& e : page->elements) describe(out, *e);
        const auto& views = page->pageView->subviews();
        // The page view holds one view more than the page has elements: the background, which must
        // stay at the very back.
        EXPECT_EQ(views.size(), page->elements.size() + 1);
        EXPECT_EQ(views.front(), page->bgCanvasImageView);
        // EXPECT does not stop the test, so the second condition keeps the index in range when the
        // counts above differ.
        for (size_t i = 0; i < page->elements.size() && i + 1 < views.size(); ++i)
            EXPECT_EQ(views[i + 1], page->elements[i]->elementView) << page->elements[i]->name;
        // The count comes from the controller's list and the stars from the elements, so the text
        // shows both sides of the selection.
        out << " sel:" << vc->selectedElements.size();
        return out.str();
    }

    // Relies on each undo raising historyIndex; a call that left it unchanged would loop forever.
    // redoAll relies on the reverse.
    void undoAll() {
        while (history->historyIndex < static_cast<int>(history->actionHistory.size()))
            history->undoLastAction();
    }
    void redoAll() {
        while (history->historyIndex > 0) history->redoNextAction();
    }

    std::shared_ptr<HistoryManager> history;
    std::vector<ElementPtr> elements;
};

TEST_F(HistoryManagerTest, EveryKindReplaysAgainstTheModel) {
    using Edit = std::function<void()>;
    struct Case {
        const char* name;
        T kind;
        // Counts log calls, not elements.
        size_t entries;
        Edit edit;
        // Runs before the first snapshot, so what it sets up is part of the state that undo must
        // return to.
        Edit prepare = {};
    };
    // A reference to the member, so the lambdas below log to the manager that the latest SetUp
    // made and not to the first one.
    auto& h = history;  // set up afresh for each case
    // Each edit records as its caller does: values before and after, toggles and creations after,
    // deletions and ungroupings before.
    const auto twice = [&](const ElementPtr& e, auto log, auto change) {
        log(e);
        change(*e);
        log(e);
    };
    const Case cases[] = {
        {"move", T::Move, 2,
         [&] {
             // One call records both elements, so the move leaves two entries and not four. Width
             // changes along with x because a move entry has to restore size as well as position.
             const std::vector<ElementPtr> sel{el("A"), el("B")};
             h->logMoveAction(sel);
             for (const auto& e : sel) e->position.x += 40, e->size.width += 5;
             h->logMoveAction(sel);
         }},
        {"font size", T::FontSize, 2,
         [&] {
             twice(
                 el("A"), [&](auto e) { h->logFontSizeAction(e, 0); }, [](Element& e) { e.fontSize = 30; });
         }},
        {"text", T::Text, 2,
         [&] {
             twice(
                 el("B"), [&](auto e) { h->logTextAction(e, ""); }, [](Element& e) { e.text = "Home,Blog"; });
         }},
        {"layer", T::Layer, 2,
         [&] {
             h->logLayerAction({el("A")});
             // The model's list and the view's subviews are separate, and state compares them, so
             // both have to be reordered. A B C D becomes B C D A.
             page->bringElementToFront(el("A"));
             page->pageView->bringSubviewToFront(el("A")->elementView.get());
             h->logLayerAction({el("A")});
         }},
        {"create", T::Create, 1,
         [&] {
             auto e = addElement({300, 300, 50, 50});
             e->name = "E";
             h->logCreateAction({e});
         }},
        {"delete", T::Delete, 1,
         [&] {
             // B and D are not neighbours. Undo has to put B between A and C again and D in front,
             // and appending both would not give that order.
             h->logDeleteAction({el("B"), el("D")});
             page->removeElementFromPage(el("B"));
             page->removeElementFromPage(el("D"));
         }},
        {"rotate", T::Rotate, 1,
         [&] {
             el("C")->isRotated = true;
             // The value passed here is the one just set, as it is for on/off below. The lock case
             // passes the value from before the change instead.
             h->logRotateAction(el("C"), true);
         }},
        {"lock", T::Lock, 1,
         [&] {
             el("C")->isLocked = true;
             h->logLockAction(el("C"), false);
         }},
        {"group", T::Group, 1,
         [&] {
             // As grouping does it: the selection moves into a new group in front, which alone
             // is selected.
             auto g = std::make_shared<GroupedElement>();
             g->name = "G";
             g->mainViewController = vc;
             g->page = page;
             page->addElementToPage(g, false);
             // C and D cover x 30 to 160 and y 20 to 140. The group starts 12 before that, at 18,
             // 8, and is 25 larger than the 130 x 120 they cover, which gives 155 x 145.
             g->position = {18, 8};
             g->size = {155, 145};
             for (const auto& m : vc->selectedElements) {
                 page->elements.erase(std::find(page->elements.begin(), page->elements.end(), m));
                 // Turns page coordinates into group coordinates by taking off the group's
                 // position and adding the margin of 12. C goes from 30, 20 to 24, 24 and D from
                 // 40, 20 to 34, 24.
                 m->position.x += 12 - 18, m->position.y += 12 - 8;
                 m->group = g;
                 m->isSelected = false;
                 g->elementsInGroup.push_back(m);
                 g->elementView->addSubview(m->elementView);
             }
             // Replaced only after the loop, which walks this same list.
             vc->selectedElements = {g};
             g->isSelected = true;
             g->resize();
             h->logGroupAction(g);
         },
         [&] {
             // Both the controller's list and the flags are set, since undoing the grouping must
             // bring back both.
             vc->selectedElements = {el("C"), el("D")};
             el("C")->isSelected = el("D")->isSelected = true;
         }},
        {"active index", T::ActiveIndex, 2,
         [&] {
             twice(
                 el("D"), [&](auto e) { h->logActiveIndexAction(e, 0); },
                 [](Element& e) { e.activeTabIndex = 2; });
         }},
        {"on/off", T::OnOff, 1,
         [&] {
             el("A")->isOn = false;
             h->logOnOffAction(el("A"), false);
         }},
        {"thickness", T::Thickness, 2,
         [&] {
             twice(
                 el("A"), [&](auto e) { h->logThicknessAction(e, 0); }, [](Element& e) { e.thickness = 2; });
         }},
        {"colour", T::Color, 2,
         [&] {
             twice(
                 el("A"), [&](auto e) { h->logColorAction(e, 0, 1); }, [](Element& e) { e.bgColor = 17; });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Google Test has already run SetUp for this test and will run TearDown after it, so
        // calling them in this order keeps the two in balance.
        TearDown();
        SetUp();
        if (c.prepare) c.prepare();
        const std::string before = state();
        c.edit();
        const std::string after = state();
        // Guards against an edit that changes nothing, for which the undo checks below would pass
        // without proving anything.
        ASSERT_NE(before, after);
        ASSERT_EQ(history->actionHistory.size(), c.entries);
        EXPECT_EQ(history->actionHistory.front()->actionType, c.kind);
        // One press undoes the edit, whether it left one entry or a before-and-after pair.
        history->undoLastAction();
        EXPECT_EQ(state(), before);
        // A single press moves past the whole edit: the index is 2 for a pair and 1 for a lone
        // entry.
        EXPECT_EQ(history->historyIndex, static_cast<int>(c.entries));
        history->redoNextAction();
        EXPECT_EQ(state(), after);
        EXPECT_EQ(history->historyIndex, 0);
        undoAll();
        EXPECT_EQ(state(), before);
        // With everything undone, redo is the one way left to go. After redoAll it is the reverse.
        EXPECT_FALSE(vc->undoButton->enabled());
        EXPECT_TRUE(vc->redoButton->enabled());
        redoAll();
        EXPECT_EQ(state(), after);
        EXPECT_TRUE(vc->undoButton->enabled());
        EXPECT_FALSE(vc->redoButton->enabled());
        undoAll();  // and once more, so each direction runs twice on the same objects
        EXPECT_EQ(state(), before);
        redoAll();
        EXPECT_EQ(state(), after);
    }
}

TEST_F(HistoryManagerTest, UngroupingIsUndoneIntoTheSameGroup) {
    auto g = std::make_shared<GroupedElement>();
    g->mainViewController = vc;
    g->page = page;
    g->name = "G";
    g->position = {100, 100};
    g->size = {300, 300};
    auto m = el("D");
    page->removeElementFromPage(m);
    m->position = {24, 24};
    m->group = g;
    g->elementsInGroup.push_back(m);
    page->addElementToPage(g, false);
    history->logUngroupAction(g);
    history->undoLastAction();  // the ungrouping ran before recording in real use; here: regroup only
    history->redoNextAction();  // ungroup
    EXPECT_EQ(page->elements.back(), m);
    // Back to page coordinates: 100 + 24 - 12 = 112. Regrouping below does the reverse, 112 - 100
    // + 12 = 24.
    EXPECT_EQ(m->position, (ui::Point{112, 112}));
    EXPECT_TRUE(m->isSelected);
    history->undoLastAction();  // regroup into the same object, in front
    // The same group object has to return, because entries and callers may still hold a pointer to
    // it.
    EXPECT_EQ(page->elements.back(), g);
    EXPECT_EQ(g->elementsInGroup.front(), m);
    EXPECT_EQ(m->position, (ui::Point{24, 24}));
    EXPECT_TRUE(g->isSelected);
    EXPECT_FALSE(m->isSelected);
}

TEST_F(HistoryManagerTest, UndoneCreationLeavesSelectionAndPageCleanly) {
    auto e = addElement({300, 300, 150, 150});
    select(*e);
    vc->selectedElements = {e};
    history->logCreateAction({e});
    // The element was selected when it was logged, so undo must also take it out of the selection
    // and drop its markers, not just remove it from the page.
    history->undoLastAction();
    EXPECT_FALSE(e->isSelected);
    EXPECT_TRUE(vc->selectedElements.empty());
    EXPECT_TRUE(e->resizerMarkerViews.empty());
    EXPECT_EQ(e->elementView->superview(), nullptr);
    history->redoNextAction();
    EXPECT_EQ(page->elements.back(), e);
    EXPECT_EQ(e->resizerMarkerViews.size(), 8u);
    EXPECT_EQ(e->elementView->subviews().size(), 12u);  // one set of markers and lines
    // Called for the checks inside it, on the order of elements and views; the text is not needed.
    state();
}

TEST_F(HistoryManagerTest, DeletionsComeBackInTheirOldOrder) {
    const std::string before = state();
    // Selection order C, A: put back from the back, A B C D again.
    history->logDeleteAction({el("C"), el("A")});
    page->removeElementFromPage(el("C"));
    page->removeElementFromPage(el("A"));
    history->undoLastAction();
    EXPECT_EQ(state(), before);
    // The backmost of three.
    history->logDeleteAction({el("A")});
    page->removeElementFromPage(el("A"));
    history->undoLastAction();
    // The front of the vector is the back of the page, so A belongs at index 0 again.
    EXPECT_EQ(page->elements.front(), el("A"));
    EXPECT_EQ(state(), before);
}

TEST_F(HistoryManagerTest, GroupResizeUndoRestoresNestedMembers) {
    auto inner = std::make_shared<GroupedElement>();
    auto leaf = std::make_shared<Element>();
    leaf->position = {24, 24};
    leaf->size = {100, 50};
    leaf->group = inner;
    inner->elementsInGroup.push_back(leaf);
    inner->position = {24, 24};
    inner->size = {200, 100};
    auto outer = std::make_shared<GroupedElement>();
    inner->group = outer;
    outer->elementsInGroup.push_back(inner);
    outer->size = {300, 200};
    history->logMoveAction({outer});
    // Members are resized before the group, by the same marker and distance. The log calls name
    // only outer, so its entries have to take in inner and leaf as well.
    for (const auto& m : outer->elementsInGroup) m->resizeWithMarker(ResizeMarker::BottomRight, {30, 20});
    outer->resizeWithMarker(ResizeMarker::BottomRight, {30, 20});
    history->logMoveAction({outer});
    // Two calls are enough to undo two entries, and a call with nothing left to undo does no harm.
    history->undoLastAction();
    history->undoLastAction();
    EXPECT_EQ(outer->size, (ui::Size{300, 200}));
    EXPECT_EQ((ui::Rect{inner->position, inner->size}), (ui::Rect{24, 24, 200, 100}));
    EXPECT_EQ((ui::Rect{leaf->position, leaf->size}), (ui::Rect{24, 24, 100, 50}));
}

TEST_F(HistoryManagerTest, UndoRefreshesTheMarkersOfSelectedElements) {
    auto a = el("A");
    select(*a);
    history->logMoveAction({a});
    a->size = {60, 60};
    a->resize();
    history->logMoveAction({a});
    // At 60 x 60 the sides are too short for their mid-edge markers, so resize hides them.
    EXPECT_TRUE(a->resizerMarkerViews[1]->hidden());
    history->undoLastAction();
    history->undoLastAction();  // back to 120 x 120: the mid-edge markers show again
    EXPECT_FALSE(a->resizerMarkerViews[1]->hidden());
    EXPECT_FALSE(a->resizerLineViews[0]->hidden());
}

TEST_F(HistoryManagerTest, LockOfAMixedSelectionRecordsOnlyWhatChanged) {
    el("A")->isLocked = true;
    const std::vector<ElementPtr> sel{el("A"), el("B")};
    std::vector<bool> was;
    // The old value is saved before it is overwritten, since the log call needs it to see whether
    // the lock changed. A was locked already and leaves no entry, so undo must not unlock it.
    for (const auto& e : sel) was.push_back(e->isLocked), e->isLocked = true;
    for (size_t i = 0; i < sel.size(); ++i) history->logLockAction(sel[i], was[i]);
    ASSERT_EQ(history->actionHistory.size(), 1u);
    history->undoLastAction();
    history->undoLastAction();  // nothing more to undo
    EXPECT_TRUE(el("A")->isLocked);
    EXPECT_FALSE(el("B")->isLocked);
}

TEST_F(HistoryManagerTest, LimitsDroppingAndClearing) {
    for (int i = 0; i < 99; ++i) history->logFontSizeAction(el("A"), 0);
    EXPECT_EQ(history->actionHistory.size(), 99u);
    const auto oldest = history->actionHistory.back();
    // The list holds at most 99 entries. The hundredth goes in at the front and pushes the oldest
    // out at the back.
    history->logTextAction(el("A"), "");
    EXPECT_EQ(history->actionHistory.size(), 99u);
    EXPECT_NE(history->actionHistory.back(), oldest);
    EXPECT_EQ(history->actionHistory.front()->actionType, T::Text);

    history->undoLastAction();
    history->undoLastAction();
    EXPECT_TRUE(vc->redoButton->enabled());
    history->logOnOffAction(el("A"), false);  // the two undone entries go
    EXPECT_EQ(history->historyIndex, 0);
    // 99 entries less the 2 undone ones, plus the new one, make 98. Undone entries cannot be
    // redone once a new edit has been logged.
    EXPECT_EQ(history->actionHistory.size(), 98u);
    EXPECT_FALSE(vc->redoButton->enabled());
    EXPECT_TRUE(vc->undoButton->enabled());

    history->clearHistory();
    EXPECT_TRUE(history->actionHistory.empty());
    EXPECT_FALSE(vc->undoButton->enabled());
    EXPECT_FALSE(vc->redoButton->enabled());
    history->undoLastAction();  // nothing to apply
    history->redoNextAction();
    // Calls on an empty history must leave the index at 0, or it would no longer match the list.
    EXPECT_EQ(history->historyIndex, 0);

    // Without buttons, and for elements with no view or page, nothing fails.
    vc->undoButton.reset();
    vc->redoButton.reset();
    auto loose = std::make_shared<Element>();
    history->logMoveAction({loose});
    history->logDeleteAction({loose});
    // Nothing is asserted from here on; the test passes if both entries can be undone and redone
    // without a crash.
    history->undoLastAction();
    history->undoLastAction();
    history->redoNextAction();
    history->redoNextAction();
}

}  // namespace
}  // namespace wm::testing
