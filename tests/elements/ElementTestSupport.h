#pragma once
// Helpers the element class tests share: an element built at a size with a marker snap, whether
// a tinted piece shows its colour layer, near-equal frames of turned pieces, every field given a
// value no class starts with, a store round trip, and the hooks on absent pieces.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementView.h"
#include "canvas/TintedUIImageView.h"
#include "model/Element.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/views/Label.h"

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

// Tinted and shown: a piece that is not visible shows no colour whatever its layers hold.
inline bool showsOverlay(const TintedUIImageView& piece) { return piece.isVisible && tinted(piece); }

inline void expectNear(ui::Rect got, ui::Rect want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

// What a row of labels shows, in order.
inline std::vector<std::string> labelTexts(const std::vector<std::shared_ptr<ui::Label>>& labels) {
    std::vector<std::string> texts;
    for (const auto& label : labels) texts.push_back(label->text());
    return texts;
}

// Sets every stored field of the base element to a value no class starts with.
inline void giveEveryField(Element& e) {
    e.position = {7.5f, 9};
    e.size = {123, 45};
    e.text = "Edited";
    e.fontSize = 21;
    e.thickness = 9;
    e.isOn = false;
    e.isRotated = true;
    e.isLocked = true;
    e.activeTabIndex = 4;
    e.name = "Renamed";
    e.textColor = 3;
    e.borderColor = 4;
    e.bgColor = 5;
    e.linkPage = 2;
}

// The elements on one page of a project written to bytes and read back; bytes gets what was
// written.
inline std::vector<ElementPtr> storedAndReadBack(const std::vector<ElementPtr>& elements,
                                                 std::vector<std::uint8_t>& bytes) {
    auto project = std::make_shared<Project>();
    auto page = std::make_shared<Page>();
    project->pages.push_back(page);
    page->elements = elements;
    bytes = ProjectArchive::archivedData(*project);
    auto back = ProjectArchive::readProject(bytes);
    if (!back || back->pages.size() != 1) return {};
    return back->pages[0]->elements;
}

// The same, when the bytes do not matter.
inline std::vector<ElementPtr> storedAndRead(const std::vector<ElementPtr>& elements) {
    std::vector<std::uint8_t> bytes;
    return storedAndReadBack(elements, bytes);
}

// Every hook on an element never built, taken down twice, or without an element view does
// nothing and leaves no piece behind.
inline void expectHooksSafeWithoutPieces(Element& e, const std::string& name) {
    e.resize();
    e.startResizing();
    e.endResizing();
    e.destroyView();
    EXPECT_TRUE(e.elementView->subviews().empty()) << name;
    e.constructView();
    EXPECT_FALSE(e.elementView->subviews().empty()) << name;
    e.destroyView();
    e.destroyView();
    e.resize();
    e.startResizing();
    e.endResizing();
    EXPECT_TRUE(e.elementView->subviews().empty()) << name;
    e.elementView.reset();
    e.constructView();
    e.createLabelsAndDividers();
    e.resize();
    e.startResizing();
    e.endResizing();
    e.destroyView();
}

}  // namespace wm::testing
