#pragma once
// The editor opened on a saved page at zoom 1 (page points then read as window points less the
// page's origin), with plain boxes put on it as the canvas puts them, and the few things a
// person does on it: tap an element or a toolbar item, choose from the edit menu, and read back
// the project file the editor wrote.

#include <memory>
#include <sstream>
#include <string>

#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "elements/basic/ContainerElem.h"
#include "model/GroupedElement.h"
#include "platform/testing/Dialogs.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/MenuController.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {

class PageEditingFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        startOnSavedPage(projectName(), pageCount());
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
        showAtZoomOne();
    }

    void TearDown() override {
        p.reset();
        AppFixture::TearDown();
    }

    virtual std::string projectName() const { return "Editing"; }
    virtual int pageCount() const { return 1; }

    // The current page at zoom 1 at its stored place.
    void showAtZoomOne() {
        p = page();
        ASSERT_TRUE(p && p->pageView);
        p->pageScale = 1;
        p->pageView->setTransform(ui::AffineTransform::identity());
        p->pageView->setFrame({p->position, p->canvasSize});
    }

    ElementPtr add(ui::Rect r, const std::string& name = "Box") {
        auto e = std::make_shared<ContainerElem>();
        e->name = name;
        e->position = r.origin;
        e->size = r.size;
        e->mainViewController = &vc();
        e->page = p;
        p->addElementToPage(e, false);
        e->resize();
        return e;
    }

    ui::Point win(ui::Point pagePoint) const { return p->pageView->convertPointTo(pagePoint, nullptr); }
    static ui::Point middle(const Element& e) {
        return {e.position.x + e.size.width / 2, e.position.y + e.size.height / 2};
    }

    void tapOn(const Element& e) {
        touches().tap(win(middle(e)));
        runFor(0.3);
    }
    void tapView(const ui::View& v) {
        touches().tap(v.convertPointTo({v.bounds().size.width / 2, v.bounds().size.height / 2}, nullptr));
        runFor(0.3);
    }
    void tapItem(const std::shared_ptr<ui::BarButtonItem>& item) {
        window()->layoutIfNeeded();  // the bar places its items when it lays out
        auto view = item->view();
        ASSERT_TRUE(view);
        tapView(*view);
    }
    // These elements alone selected, in this order, as taps and the box leave them.
    void selectOnly(const std::vector<ElementPtr>& elements) {
        vc().unselectAllControls();
        for (const auto& e : elements) e->enterSelectedMode();
    }
    // The edit menu of this element, shown by tapping it (selected already or not); a menu
    // shown before is put away first.
    void openMenuOf(const Element& e) {
        ui::MenuController::shared().setMenuVisible(false, false);
        tapOn(e);
        ASSERT_TRUE(ui::MenuController::shared().isMenuVisible());
    }
    void choose(const std::string& title) {
        ASSERT_TRUE(ui::testing::tapMenuItem(title)) << title;
        runFor(0.3);
    }

    std::shared_ptr<Project> saved() const {
        return ProjectArchive::readProjectFile(documentPath(state().currentProjectId.value_or("")));
    }

    // The elements of a page in order, with their rectangles, members and marks: what a file
    // keeps and a person sees.
    // With `selection` the selected ones are marked "*".
    static std::string describe(const std::vector<ElementPtr>& elements, bool selection = false) {
        std::ostringstream out;
        for (const auto& e : elements) describe(out, *e, selection);
        return out.str();
    }
    static void describe(std::ostream& out, const Element& e, bool selection) {
        out << e.name << "(" << e.position.x << "," << e.position.y << " " << e.size.width << "x"
            << e.size.height << (e.isLocked ? " L" : "") << (selection && e.isSelected ? " *" : "");
        if (auto g = dynamic_cast<const GroupedElement*>(&e)) {
            out << " [";
            for (const auto& m : g->elementsInGroup) describe(out, *m, selection);
            out << "]";
        }
        out << ")";
    }
    std::string shown(bool selection = false) const { return describe(p->elements, selection); }
    std::string inFile(int pageIndex = 0) const {
        auto project = saved();
        if (!project || pageIndex >= static_cast<int>(project->pages.size())) return "no file";
        return describe(project->pages[static_cast<size_t>(pageIndex)]->elements);
    }

    PagePtr p;
};

}  // namespace wm::testing
