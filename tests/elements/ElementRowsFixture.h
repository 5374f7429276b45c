#pragma once
// The booted editor on a saved page, with an element put on it, selected and shown in the
// properties popover: what the row tests of the element classes share.

#include <memory>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PageView.h"
#include "canvas/PropertyRow.h"
#include "model/HistoryManager.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {

class ElementRowsFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        startOnSavedPage("Rows", 2);
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
        p = page();
        ASSERT_TRUE(p && p->pageView);
    }
    void TearDown() override {
        p.reset();
        AppFixture::TearDown();
    }

    template <class E>
    std::shared_ptr<E> open(std::shared_ptr<E> e) {
        e->position = {200, 200};
        e->mainViewController = &vc();
        e->page = p;
        p->addElementToPage(e, false);
        e->resize();
        vc().unselectAllControls();
        e->enterSelectedMode();
        vc().showPropertiesPopover();
        return e;
    }

    ElementPropertiesViewController& pop() { return *vc().elementPropVC; }
    std::shared_ptr<PropertyRow> row(size_t i) {
        return std::dynamic_pointer_cast<PropertyRow>(pop().rowViews.at(i));
    }
    std::vector<float> rowHeights() {
        std::vector<float> heights;
        for (const auto& r : pop().rowViews) heights.push_back(r->frame().size.height);
        return heights;
    }
    void undo() { vc().historyMgr->undoLastAction(); }

    PagePtr p;
};

}  // namespace wm::testing
