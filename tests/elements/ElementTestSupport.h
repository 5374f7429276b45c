#pragma once
// Helpers the element class tests share.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementView.h"
#include "model/Element.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"

namespace wm::testing {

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
