#pragma once
// The editor opened on the first page of a saved project whose pages are named "A", "B", ...;
// page "B" holds boxes linking to pages 1 to 4 and a group whose member links to page 3, so that
// a description shows how page links follow a command. A person's moves on the page strip (tap
// a thumbnail, hold and drag it, open its menu) and read-backs of the strip and the file.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "elements/basic/ContainerElem.h"
#include "model/GroupedElement.h"
#include "panels/PageViewerPanel.h"
#include "platform/testing/Dialogs.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/ScrollView.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {

class PageStripFixture : public AppFixture {
  public:
    static constexpr const char* kId = "Strip1.Wiremark";

    void SetUp() override {
        AppFixture::SetUp();
        startFresh();
    }

    // The saved project and state as they were at the first start, and a new run on them.
    void restart() {
        quitCleanly();
        endRun();
        startFresh();
    }

    void startFresh() {
        writeLinkedProject(pageCount());
        startOnFirstPageOf(kId);
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
        ASSERT_TRUE(vc().pageViewer && vc().pageViewer->isShowing);
    }

    virtual int pageCount() const { return 4; }

    static ElementPtr box(const std::string& name, int link) {
        auto e = std::make_shared<ContainerElem>();
        e->name = name;
        e->position = {100.0f + 40 * static_cast<float>(link), 100};
        e->size = {30, 30};
        e->linkPage = link;
        return e;
    }

    void writeLinkedProject(int pages) {
        Project project;
        project.name = "Strip";
        project.projectId = kId;
        for (int i = 0; i < pages; ++i) {
            PagePtr page = project.addNewPage();
            page->name = i < 26 ? std::string(1, static_cast<char>('A' + i)) : "Z";
            if (i != 1) continue;
            for (int link = 1; link <= 4; ++link) page->elements.push_back(box("b", link));
            auto group = std::make_shared<GroupedElement>();
            group->position = {100, 300};
            group->size = {60, 60};
            group->elementsInGroup.push_back(box("m", 3));
            page->elements.push_back(group);
        }
        ASSERT_TRUE(ProjectArchive::writeProject(project, documentPath(kId)));
    }

    PageViewerPanel& strip() const { return *vc().pageViewer; }
    ui::Button& thumbnail(int index) const { return *strip().pageButtons.at(static_cast<size_t>(index)); }
    ui::Point centreOf(const ui::View& v) const {
        return v.convertPointTo({v.bounds().size.width / 2, v.bounds().size.height / 2}, nullptr);
    }

    void tapThumbnail(int index) {
        touches().tap(centreOf(thumbnail(index)));
        runFor(0.6);
    }
    void tapAddPage() {
        touches().tap(centreOf(*strip().addPageButton));
        runFor(0.6);
    }
    // The current page's thumbnail tapped, then the item of its menu.
    void choosePageMenu(const std::string& item) {
        tapThumbnail(state().currentPage);
        ASSERT_TRUE(ui::testing::tapMenuItem(item)) << item;
        runFor(0.6);
    }
    void deleteCurrentPage() {
        choosePageMenu("Delete");
        ASSERT_TRUE(ui::testing::visibleAlert());
        ASSERT_EQ(ui::testing::visibleAlert()->buttonTitleAtIndex(1), "Delete");
        ASSERT_TRUE(ui::testing::answerAlert(1));
        runFor(0.6);
    }
    // Held until the long press lifts the thumbnail, then moved by dy in small steps; the finger
    // stays down.
    void liftAndMove(int index, float dy) {
        const ui::Point from = centreOf(thumbnail(index));
        touches().down(0, from);
        touches().wait(0.4);
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            touches().move(0, {from.x, from.y + dy * static_cast<float>(i) / steps});
            touches().wait(touches().stepInterval);
        }
        lastPoint = {from.x, from.y + dy};
    }
    void release() {
        touches().up(0, lastPoint);
        runFor(0.6);
    }
    void dragThumbnail(int index, float dy) {
        liftAndMove(index, dy);
        release();
    }

    // Pages in order as name(links), group members' links in brackets, the current one with "*".
    static std::string describe(const Project& project, int current) {
        std::ostringstream out;
        for (size_t i = 0; i < project.pages.size(); ++i) {
            const Page& page = *project.pages[i];
            if (i) out << " ";
            if (static_cast<int>(i) == current) out << "*";
            out << page.name;
            if (page.elements.empty()) continue;
            out << "(";
            bool first = true;
            for (const auto& e : page.elements) {
                if (!first) out << ",";
                first = false;
                if (auto g = std::dynamic_pointer_cast<GroupedElement>(e)) {
                    out << "[";
                    for (const auto& m : g->elementsInGroup) out << m->linkPage;
                    out << "]";
                } else {
                    out << e->linkPage;
                }
            }
            out << ")";
        }
        return out.str();
    }
    std::string shown() const { return describe(*store().currentProject, state().currentPage); }
    std::shared_ptr<Project> saved() const { return ProjectArchive::readProjectFile(documentPath(kId)); }
    std::string inFile() const {
        auto project = saved();
        return project ? describe(*project, -1) : "no file";
    }

    // The strip's invariants while nothing is dragged: button i has tag i + 1, stands in slot i
    // at scale 1 and shows page i's thumbnail; label i reads i + 1 in its slot; the paperclip is
    // on the current page's button.
    void expectStripInOrder() const {
        const auto& pages = store().currentProject->pages;
        ASSERT_EQ(strip().pageButtons.size(), pages.size());
        ASSERT_EQ(strip().pageNumberLabels.size(), pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i);
            const ui::Button& b = *strip().pageButtons[i];
            const int tag = static_cast<int>(i) + 1;
            EXPECT_EQ(b.tag, tag);
            EXPECT_EQ(b.frame(), PageViewerPanel::buttonSlot(tag));
            EXPECT_EQ(b.superview(), strip().pageScrollView.get());
            EXPECT_EQ(b.currentImage(), pages[i]->thumbnail);
            EXPECT_EQ(strip().pageNumberLabels[i]->text(), std::to_string(tag));
            EXPECT_EQ(strip().pageNumberLabels[i]->frame(), PageViewerPanel::labelSlot(static_cast<int>(i)));
        }
        EXPECT_EQ(strip().pageScrollView->contentSize(),
                  (ui::Size{140, 85.0f * static_cast<float>(pages.size()) + 15}));
        const ui::Rect current = PageViewerPanel::buttonSlot(state().currentPage + 1);
        EXPECT_EQ(strip().selectedPageImgView->frame().origin, PageViewerPanel::paperclipOrigin(current));
    }

    ui::Point lastPoint;
};

}  // namespace wm::testing
