#pragma once
// What the control tests share: an element built at a size with a marker snap, whether a tinted
// piece shows its colour layer, near-equal frames of turned pieces, a store round trip, and the
// booted editor with one element selected and its rows in the properties popover.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "canvas/TintedUIImageView.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/views/Label.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {

template <class E>
std::shared_ptr<E> built(ui::Size size, int marker = -1, ui::Point adjustment = {}) {
    auto e = std::make_shared<E>();
    e->size = size;
    e->constructView();
    e->elementView->lastHitResizer = marker;
    e->elementView->alignmentAdjustment = adjustment;
    e->resize();
    return e;
}

inline bool tinted(const TintedUIImageView& piece) {
    return piece.overlayLayer && piece.overlayLayer->superlayer() == piece.layer().get();
}

inline void expectNear(ui::Rect got, ui::Rect want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

// The elements, on one page, written and read back (empty when reading fails).
inline std::vector<ElementPtr> storedAndRead(const std::vector<ElementPtr>& elements) {
    Project project;
    project.pages.push_back(std::make_shared<Page>());
    project.pages[0]->elements = elements;
    auto back = ProjectArchive::readProject(ProjectArchive::archivedData(project));
    if (!back || back->pages.empty()) return {};
    return back->pages[0]->elements;
}

class ControlRowsTest : public AppFixture {
  protected:
    // On a saved page, selected, its rows shown, the history empty.
    template <class E>
    std::shared_ptr<E> open(std::shared_ptr<E> e) {
        startOnSavedPage("Controls", 1);
        auto p = page();
        e->position = {40, 60};
        e->mainViewController = &vc();
        e->page = p;
        p->addElementToPage(e, false);
        e->enterSelectedMode();
        vc().showPropertiesPopover();
        vc().historyMgr->clearHistory();
        return e;
    }
    ElementPropertiesViewController& pop() { return *vc().elementPropVC; }
    std::shared_ptr<PropertyRow> row(size_t i) {
        return std::dynamic_pointer_cast<PropertyRow>(pop().rowViews.at(i));
    }
    static std::string caption(const PropertyRow& r) {
        return std::dynamic_pointer_cast<ui::Label>(r.subviews().at(1))->text();
    }
};

}  // namespace wm::testing
