/*
 * Opens a page of spaced-out elements and runs selection, drags and a visit to presentation mode
 * on it, painting one back buffer after each step. The buffer lives through the whole test, so a
 * change that a view failed to report would leave old pixels there and differ from a full repaint.
 * Each step starts from the screen the last one left.
 */
#include <gtest/gtest.h>

#include "canvas/ElementView.h"
#include "elements/ElementRegistry.h"
#include "platform/host/BackBuffer.h"
#include "platform/views/BarButtonItem.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/views/RepaintCheck.h"

// What a person does in the editor, repainted as the window host repaints (only what changed),
// shows what a repaint of the whole window shows: every view tells the window what it changes.

namespace wm::testing {
namespace {

class PartialRepaintInEditorTest : public AppFixture {
  protected:
    // A page of one element of each of the first classes, spread out, opened in the page editor.
    void startOnAFilledPage() {
        Project project;
        project.name = "Filled";
        project.projectId = "Filled1.Wiremark";
        PagePtr filled = project.addNewPage();
        float x = 40, y = 60;
        for (const auto& row : elementRows()) {
            // Five elements fit a row, at x 40 to 680; the next x, 840, wraps to 40 and y grows by
            // 110. Boxes of 120 by 50 leave gaps of 40 and 60 points, so none overlap at first.
            if (!row.make || filled->elements.size() >= 24) continue;
            ElementPtr e = row.make();
            if (!e) continue;
            e->position = {x, y};
            e->size = {120, 50};
            e->text = "Text " + std::to_string(filled->elements.size());
            filled->elements.push_back(e);
            x += 160;
            if (x > 800) x = 40, y += 110;
        }
        ASSERT_TRUE(ProjectArchive::writeProject(project, documentPath(project.projectId)));
        startOnFirstPageOf(project.projectId);
        runFor(5);
        // Gives the buffer its starting picture, which the later paints update.
        host.paint(*window());
    }

    ui::Point middleOf(const ElementPtr& e) const {
        // Read from the live view, so after a drag it gives the new place.
        return e->elementView->convertPointTo(e->elementView->bounds().center(), nullptr);
    }

    ui::BackBuffer host;
};

TEST_F(PartialRepaintInEditorTest, WhatAPersonDoesRepaintsAsTheWholeWindowWould) {
    startOnAFilledPage();
    ASSERT_GE(page()->elements.size(), 4u);
    const ElementPtr first = page()->elements[1];
    const ElementPtr other = page()->elements[3];
    const ui::Point firstAt = first->elementView->frame().origin;
    struct Step {
        const char* name;
        std::function<void()> act;
        // Steps that don't name a mode must end in the page editor.
        AppViewState mode = AppViewState::PageView;
    };
    const Step steps[] = {
        {"select", [&] { touches().tap(middleOf(first)); }},
        {"drag",
         [&] {
             touches().drag(middleOf(first), {middleOf(first).x + 37, middleOf(first).y + 23}, 6);
         }},
        {"select another", [&] { touches().tap(middleOf(other)); }},
        {"drag it over the first", [&] { touches().drag(middleOf(other), middleOf(first), 8); }},
        {"deselect",
         [&] {
             touches().tap({1000, 700});
         }},
        {"play",
         [&] {
             // The bar places its items at layout, and the tap needs the button's final place.
             window()->layoutIfNeeded();
             tapView(*vc().presentationModeButton->view());
         },
         AppViewState::Presentation},
        {"back from presentation",
         [&] {
             touches().doubleTap({900, 40});
         }},
    };
    for (const Step& s : steps) {
        s.act();
        runFor(2);
        ASSERT_EQ(state().appViewState, s.mode) << s.name;
        // The paint must come before the comparison, or the buffer would still show the previous
        // step.
        host.paint(*window());
        EXPECT_TRUE(ui::testing::showsWhatAFullRepaintShows(host, *window())) << s.name;
    }
    // Guards against the repaint checks passing merely because nothing moved.
    EXPECT_NE(first->elementView->frame().origin, firstAt) << "the drags moved the element";
}

}  // namespace
}  // namespace wm::testing
