/*
 * Fills the open page with up to 20 overlapping elements and runs one long chain of edits on it,
 * some given as touches and some as direct calls on the popover, the controller and the history.
 * After each step the preview is refreshed and compared with a full drawing. The steps share the
 * page, the selection, the open popover and the undo history, so their order matters: the resize
 * needs the selection made just before it, and the last undo has to reach back to the first drag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementRegistry.h"
#include "model/HistoryManager.h"
#include "platform/views/PopoverController.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"
#include "tests/model/PreviewCheck.h"

// What a person does in the editor (drags, marker drags, the popover's text, colour, order and
// delete, copy and paste, undo and redo), each followed by the preview and thumbnail the editor
// keeps: they show what the page drawn whole shows.

namespace wm::testing {
namespace {

using M = ResizeMarker;

class PagePreviewInEditorTest : public PopoverFixture {
  protected:
    void SetUp() override {
        PopoverFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below could run with no page set.
        if (HasFatalFailure()) return;
        // Zoom 1 with the canvas at its stored place, so page points are easy to read.
        p->pageScale = 1;
        p->pageView->setTransform(ui::AffineTransform::identity());
        p->pageView->setFrame({p->position, p->canvasSize});
        float x = 40, y = 60;
        for (const auto& row : elementRows()) {
            // Rows with no factory are passed over. The first row holds seven elements, from x 40
            // to x 700; the next x would be 810, so it wraps to x 60 and y 115. Boxes of 150 by 70
            // on steps of 110 and 55 overlap the right neighbour by 40 points and the row below by
            // 15.
            if (!row.make || elements.size() >= 20) continue;
            ElementPtr e = row.make();
            e->size = {150, 70};
            e->text = elements.size() % 3 ? "Text " + std::to_string(elements.size()) : "Größe 日本語";
            elements.push_back(put(e, {x, y}));
            // Neighbours overlap.
            x += 110;
            if (x > 700) x = 60, y += 55;
        }
        // The test checks the preview once before its first step, so it has to include the
        // elements just placed.
        vc().refreshPreviewThenSave(p);
    }

    ui::Point win(ui::Point pagePoint) const { return p->pageView->convertPointTo(pagePoint, nullptr); }
    static ui::Point middle(const Element& e) {
        return {e.position.x + e.size.width / 2, e.position.y + e.size.height / 2};
    }
    void tapOn(const Element& e) {
        touches().tap(win(middle(e)));
        runFor(0.3);
    }
    // A one-finger drag in page points.
    void dragPage(ui::Point from, ui::Point delta, int steps = 8) {
        touches().down(0, win(from));
        // The division is done in floats to keep fractions: a delta of 37 over 8 steps first moves
        // 4.625 points, and the eighth move lands on the end point, where the finger then lifts.
        for (int i = 1; i <= steps; ++i) {
            touches().wait(touches().stepInterval);
            touches().move(0, win({from.x + delta.x * float(i) / float(steps),
                                   from.y + delta.y * float(i) / float(steps)}));
        }
        touches().up(0, win({from.x + delta.x, from.y + delta.y}));
        runFor(0.3);
    }
    // The point the bottom right marker is hit at.
    static ui::Point bottomRightMarker(const Element& e) {
        // For a 150 by 70 element at (590, 60) this is (752, 142), outside the element itself.
        return {e.position.x + e.size.width + 12, e.position.y + e.size.height + 12};
    }
    void closePopover() {
        if (ui::PopoverController* popover = vc().sharedPopover()) popover->dismissPopoverAnimated(false);
        vc().unselectAllControls();
        runFor(0.3);
    }
    std::shared_ptr<ui::TextField> textRowField() const {
        for (const auto& view : pop().rowViews) {
            auto row = std::dynamic_pointer_cast<PropertyRow>(view);
            // Null when the popover has no row with this tag; the test uses that to pass over
            // elements without editable text.
            if (row && row->textField() && row->textField()->tag == PropertyRow::kTextTag)
                return row->textField();
        }
        return nullptr;
    }

    std::vector<ElementPtr> elements;
};

TEST_F(PagePreviewInEditorTest, WhatAPersonDoesShowsInThePreviewAsAWholeDrawingWould) {
    ASSERT_GE(elements.size(), 12u);
    ASSERT_TRUE(matchesAWholeDrawing(*p)) << "opened";
    // Index 11 is why 12 elements are required. As laid out, the middle of element 2 is (335, 95),
    // left of element 3 at x 370 and above the next row at y 115, so a tap there is not taken by
    // an overlapping neighbour.
    const ElementPtr a = elements[2], b = elements[5], d = elements[11];
    // The first with a text row.
    ElementPtr c;
    // Opening the popover is the way to learn whether an element has a text row. Once c is set the
    // remaining elements are skipped.
    for (const auto& e : elements) {
        if (c || e == a || e == b || e == d) continue;
        show(*e);
        if (textRowField()) c = e;
    }
    ASSERT_TRUE(c);
    closePopover();
    const ui::Point aAt = a->position;
    const ui::Size bSize = b->size;
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // The "new text" step opens the popover on c, and the colour, order and lock steps act through
    // it until "delete" shows d.
    const Step steps[] = {
        {"drag",
         [&] {
             tapOn(*a);
             dragPage(middle(*a), {37, 23});
             EXPECT_NE(a->position, aAt) << "the drag moved the element";
         }},
        {"select", [&] { tapOn(*b); }},
        {"resize by a marker",
         [&] {
             dragPage(bottomRightMarker(*b), {45, -20});
             EXPECT_NE(b->size, bSize) << "the marker resized the element";
         }},
        {"deselect", [&] { vc().unselectAllControls(); }},
        {"new text",
         [&] {
             show(*c);
             auto field = textRowField();
             ASSERT_TRUE(field);
             typeInto(*field, "Überblick 日本語 Home,Blog");
             EXPECT_EQ(c->text, "Überblick 日本語 Home,Blog");
         }},
        {"background colour",
         [&] {
             pop().setCurrentSelectedButton(1);
             pop().changeColor(9);
         }},
        {"to front", [&] { pop().bringToFrontButtonClick(); }},
        {"to back", [&] { pop().sendToBackButtonClick(); }},
        {"lock", [&] { pop().lockElementButtonClick(); }},
        {"delete",
         [&] {
             show(*d);
             pop().deleteElement();
             EXPECT_EQ(std::count(p->elements.begin(), p->elements.end(), d), 0);
         }},
        {"copy and paste",
         [&] {
             closePopover();
             a->enterSelectedMode();
             // Assigned outright so that the copy takes a alone and the paste adds exactly one
             // element.
             vc().selectedElements = {a};
             const std::size_t before = p->elements.size();
             vc().copyButtonClicked();
             vc().pasteButtonClicked();
             EXPECT_EQ(p->elements.size(), before + 1);
         }},
        {"page links shown", [&] { p->showAllPageLinkControls(); }},
        {"page links hidden", [&] { p->hideAllPageLinkControls(); }},
        {"undo", [&] { history().undoLastAction(); }},
        {"undo again", [&] { history().undoLastAction(); }},
        {"undo the delete", [&] { history().undoLastAction(); }},
        {"redo", [&] { history().redoNextAction(); }},
        {"undo all",
         [&] {
             // Each undo moves historyIndex towards the length of the history, and the two are
             // equal when nothing is left to undo.
             while (history().historyIndex < static_cast<int>(history().actionHistory.size()))
                 history().undoLastAction();
         }},
    };
    for (const Step& s : steps) {
        s.act();
        runFor(0.3);
        // What the editor runs after an edit: the preview, the strip and the save.
        vc().refreshPreviewThenSave(p);
        EXPECT_TRUE(matchesAWholeDrawing(*p)) << s.name;
    }
    EXPECT_EQ(a->position, aAt) << "undone";
}

}  // namespace
}  // namespace wm::testing
