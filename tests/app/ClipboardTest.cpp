// Cut, copy and paste in the booted editor: from the edit panel of the toolbar's Edit button and
// from the canvas quick menu of a long press, within a page, onto another page and into another
// project, with the project files on disk after each.

#include <string>
#include <vector>

#include "app/CanvasGestures.h"
#include "model/HistoryManager.h"
#include "panels/EditOptionsViewController.h"
#include "platform/views/PopoverController.h"
#include "tests/app/PageEditingFixture.h"

namespace wm::testing {
namespace {

class ClipboardTest : public PageEditingFixture {
  protected:
    int pageCount() const override { return 2; }

    EditOptionsViewController& panel() { return *vc().editOptionsVC; }
    // The toolbar's Edit button, then one of the panel's buttons.
    void edit(const std::shared_ptr<ui::Button>& button) {
        tapItem(vc().editButton);
        ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
        ASSERT_EQ(vc().genericPopover->contentViewController(), vc().editOptionsVC);
        ASSERT_TRUE(button->enabled());
        tapView(*button);
        EXPECT_FALSE(vc().genericPopover->isPopoverVisible()) << "the panel closes after its command";
    }

    // What the page strip will do: the page at this index becomes the current one and is shown.
    void showPage(int index) {
        vc().unselectAllControls();
        p->pageView->removeFromSuperview();
        p->destroyPageView();
        state().currentPage = index;
        p = page();
        ASSERT_TRUE(p);
        p->createPageView(true);
        vc().view()->addSubview(p->pageView);
        showAtZoomOne();
    }
    // What the project view will do: another project, saved beforehand, becomes current.
    void openProject(const std::string& id) {
        vc().unselectAllControls();
        ASSERT_TRUE(store().saveCurrentProject());
        p->pageView->removeFromSuperview();
        p->destroyPageView();
        ASSERT_TRUE(store().loadProject(id));
        state().currentProjectId = id;
        state().currentPage = 0;
        p = page();
        ASSERT_TRUE(p);
        p->createPageView(true);
        vc().view()->addSubview(p->pageView);
        showAtZoomOne();
    }
};

TEST_F(ClipboardTest, CutTakesTheSelectionOffAndPasteBringsCopiesBack) {
    auto a = add({100, 100, 50, 50}, "A");
    auto b = add({300, 200, 80, 60}, "B");
    ASSERT_TRUE(store().saveCurrentProject());
    selectOnly({a, b});
    EXPECT_FALSE(panel().pasteButton->enabled());
    edit(panel().cutButton);

    // Gone from the page and from the selection: nothing is left to act on off the page.
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(vc().selectedElements.empty());
    EXPECT_FALSE(a->isSelected || b->isSelected);
    EXPECT_EQ(a->elementView->superview(), nullptr);
    EXPECT_EQ(vc().canvas->clipboardElements, (std::vector<ElementPtr>{a, b}));
    EXPECT_FALSE(panel().cutButton->enabled());
    EXPECT_FALSE(panel().copyButton->enabled());
    EXPECT_FALSE(vc().infoButton->enabled());
    EXPECT_EQ(inFile(), "A(100,100 50x50)B(300,200 80x60)") << "a cut is written at the next save";

    // One press brings the cut back, each element once with one set of markers.
    tapItem(vc().undoButton);
    EXPECT_EQ(shown(), "A(100,100 50x50)B(300,200 80x60)");
    EXPECT_EQ(p->pageView->subviews().size(), 3u);
    EXPECT_EQ(a->resizerMarkerViews.size(), 8u);
    std::size_t markersInView = 0;
    for (const auto& v : a->elementView->subviews())
        if (std::find(a->resizerMarkerViews.begin(), a->resizerMarkerViews.end(), v) !=
            a->resizerMarkerViews.end())
            ++markersInView;
    EXPECT_EQ(markersInView, 8u);
    tapItem(vc().redoButton);
    EXPECT_EQ(shown(), "");

    // Paste: copies 18 points right of and below their sources, selected, saved at once.
    edit(panel().pasteButton);
    EXPECT_EQ(shown(true), "A(118,118 50x50 *)B(318,218 80x60 *)");
    EXPECT_NE(p->elements[0], a) << "copies, not the cut objects";
    EXPECT_EQ(inFile(), "A(118,118 50x50)B(318,218 80x60)");
    // The clipboard is left as it was: a second paste lands on the first.
    edit(panel().pasteButton);
    EXPECT_EQ(shown(), "A(118,118 50x50)B(318,218 80x60)A(118,118 50x50)B(318,218 80x60)");
    tapItem(vc().undoButton);
    EXPECT_EQ(shown(), "A(118,118 50x50)B(318,218 80x60)") << "one press undoes one paste";
}

TEST_F(ClipboardTest, CopyTakesTheElementsAsTheyAreWhenPasted) {
    auto a = add({100, 100, 50, 50}, "A");
    selectOnly({a});
    edit(panel().copyButton);
    EXPECT_EQ(shown(), "A(100,100 50x50)");
    EXPECT_TRUE(panel().pasteButton->enabled());
    a->position = {400, 300};  // moved after the copy
    a->resize();
    edit(panel().pasteButton);
    EXPECT_EQ(shown(), "A(400,300 50x50)A(418,318 50x50)");
}

TEST_F(ClipboardTest, PastesOntoAnotherPageAndIntoAnotherProject) {
    auto a = add({100, 100, 50, 50}, "A");
    selectOnly({a});
    edit(panel().cutButton);
    showPage(1);
    edit(panel().pasteButton);
    EXPECT_EQ(shown(), "A(118,118 50x50)");
    EXPECT_EQ(inFile(1), "A(118,118 50x50)");
    EXPECT_EQ(inFile(0), "") << "the cut reached the file with the paste's save";
    EXPECT_EQ(p->elements[0]->page.lock(), p);

    // The page the cut came from goes; the clipboard's elements still paste elsewhere.
    const std::string other = "Other1300000000.Wiremark";
    writeProjectFile(documentPath(other), "Other", 1);
    store().currentProject->pages.erase(store().currentProject->pages.begin());
    state().currentPage = 0;
    openProject(other);
    edit(panel().pasteButton);
    EXPECT_EQ(shown(true), "A(118,118 50x50 *)");
    EXPECT_EQ(p->elements[0]->page.lock(), p);
    EXPECT_EQ(p->elements[0]->mainViewController, &vc());
    EXPECT_EQ(state().currentProjectId, other);
    EXPECT_EQ(inFile(), "A(118,118 50x50)");
}

TEST_F(ClipboardTest, GroupsPasteAsGroupsOfCopies) {
    auto a = add({100, 100, 50, 50}, "A");
    auto b = add({300, 200, 20, 30}, "B");
    selectOnly({a, b});
    openMenuOf(*a);
    choose("Group");
    openMenuOf(*p->elements.back());
    choose("Clone");
    ASSERT_EQ(p->elements.size(), 2u);
    auto copy = std::dynamic_pointer_cast<GroupedElement>(p->elements.back());
    ASSERT_TRUE(copy);
    EXPECT_EQ(shown(),
              "Group(88,88 245x155 [A(24,24 50x50)B(224,124 20x30)])"
              "Group(106,106 245x155 [A(24,24 50x50)B(224,124 20x30)])");
    for (const auto& member : copy->elementsInGroup) {
        EXPECT_NE(member, a);
        EXPECT_EQ(member->group.lock(), copy);
        EXPECT_EQ(member->page.lock(), p);
        EXPECT_EQ(member->elementView->superview(), copy->elementView.get());
    }
    EXPECT_EQ(inFile(), shown());
}

TEST_F(ClipboardTest, TheCanvasQuickMenuSelectsAllAndPastesAtThePressedPoint) {
    auto a = add({300, 100, 50, 50}, "A");
    auto b = add({340, 100, 50, 50}, "B");
    auto locked = add({700, 500, 50, 50}, "L");
    locked->isLocked = true;

    // A long press on an element opens no quick menu.
    touches().longPress(win(middle(*a)));
    runFor(0.3);
    EXPECT_NE(ui::testing::visibleMenuItemTitles(), (std::vector<std::string>{"Select All", "Paste"}));
    ui::MenuController::shared().setMenuVisible(false, false);

    touches().longPress(win({500, 400}));
    runFor(0.3);
    ASSERT_EQ(ui::testing::visibleMenuItemTitles(), (std::vector<std::string>{"Select All", "Paste"}));
    EXPECT_EQ(vc().lastQuickMenuPos, (ui::Point{500, 400}));
    choose("Select All");
    EXPECT_EQ(vc().selectedElements, (std::vector<ElementPtr>{a, b, locked})) << "locked ones too";

    selectOnly({a, b});
    vc().copyButtonClicked();
    vc().unselectAllControls();
    touches().longPress(win({500, 400}));
    runFor(0.3);
    choose("Paste");
    EXPECT_EQ(shown(true),
              "A(300,100 50x50)B(340,100 50x50)L(700,500 50x50 L)A(500,400 50x50 *)B(540,400 50x50 *)");
    EXPECT_EQ(inFile(), shown());

    // Paste from the quick menu with an empty clipboard adds nothing, records nothing.
    vc().canvas->clipboardElements.clear();
    const auto entries = vc().historyMgr->actionHistory.size();
    touches().longPress(win({600, 600}));
    runFor(0.3);
    choose("Paste");
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), entries);
    EXPECT_EQ(p->elements.size(), 5u);
}

TEST_F(ClipboardTest, PasteWithoutACurrentPageDoesNothing) {
    auto a = add({100, 100, 50, 50}, "A");
    selectOnly({a});
    vc().copyButtonClicked();
    state().currentPage = 7;
    vc().pasteButtonClicked();
    state().currentPage = 0;
    EXPECT_EQ(shown(), "A(100,100 50x50)");
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
}

}  // namespace
}  // namespace wm::testing
