// The element's edit menu in the booted editor: each command as a person chooses it, with one
// Undo press and one Redo press for each step it leaves, and what the project file holds after
// it; groups made, nested, resized, stored, read back and dissolved.

#include <functional>
#include <string>
#include <vector>

#include "app/CanvasGestures.h"
#include "model/GroupingManager.h"
#include "model/HistoryManager.h"
#include "platform/views/PopoverController.h"
#include "tests/app/PageEditingFixture.h"

namespace wm::testing {
namespace {

class EditMenuCommandsTest : public PageEditingFixture {
  protected:
    void SetUp() override {
        PageEditingFixture::SetUp();
        // The worked example of grouping: view frames (88, 88, 75, 75) and (288, 188, 45, 55).
        a = add({100, 100, 50, 50}, "A");
        b = add({300, 200, 20, 30}, "B");
        c = add({500, 500, 120, 120}, "C");
        ASSERT_TRUE(store().saveCurrentProject());
    }
    void TearDown() override {
        a.reset(), b.reset(), c.reset();
        PageEditingFixture::TearDown();
    }

    void undo(int presses) {
        for (int i = 0; i < presses; ++i) tapItem(vc().undoButton);
    }
    void redo(int presses) {
        for (int i = 0; i < presses; ++i) tapItem(vc().redoButton);
    }

    ElementPtr a, b, c;
};

TEST_F(EditMenuCommandsTest, EachCommandWithItsUndoAndRedo) {
    struct Case {
        const char* command;
        std::vector<const char*> selected;  // the menu is the first one's
        std::string shownAfter;             // with the selection marked
        int presses;                        // undo steps the command leaves
        bool savedAtOnce;
        std::function<void()> check = {};
        // After the undo, when it is not the page as it was.
        const char* undone = nullptr;
    };
    const std::string untouched = "A(100,100 50x50)B(300,200 20x30)C(500,500 120x120)";
    const Case cases[] = {
        {"Lock", {"A", "B"}, "A(100,100 50x50 L *)B(300,200 20x30 L *)C(500,500 120x120)", 2, false},
        {"Copy",
         {"C"},
         "A(100,100 50x50)B(300,200 20x30)C(500,500 120x120 *)",
         0,
         false,
         [this] { EXPECT_EQ(vc().canvas->clipboardElements, std::vector<ElementPtr>{c}); }},
        {"Clone",
         {"A", "B"},
         "A(100,100 50x50)B(300,200 20x30)C(500,500 120x120)A(118,118 50x50 *)B(318,218 20x30 *)",
         1,
         true,
         [this] {
             EXPECT_EQ(vc().canvas->clipboardElements, (std::vector<ElementPtr>{a, b}))
                 << "the clipboard holds the sources";
         }},
        {"Delete", {"B"}, "A(100,100 50x50)C(500,500 120x120)", 1, false},
        {"Group",
         {"A", "B"},
         "C(500,500 120x120)Group(88,88 245x155 * [A(24,24 50x50)B(224,124 20x30)])",
         1,
         true,
         {},
         // The members come back in front, as ungrouping puts them.
         "C(500,500 120x120)A(100,100 50x50)B(300,200 20x30)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.command);
        TearDown();
        SetUp();
        std::vector<ElementPtr> selection;
        for (const char* name : row.selected)
            for (const auto& e : p->elements)
                if (e->name == name) selection.push_back(e);
        selectOnly(selection);
        openMenuOf(*selection.front());
        choose(row.command);
        EXPECT_EQ(shown(true), row.shownAfter);
        EXPECT_EQ(inFile(), row.savedAtOnce ? describe(p->elements) : untouched);
        if (row.check) row.check();
        const std::string after = shown();

        EXPECT_EQ(vc().historyMgr->actionHistory.size() > 0, row.presses > 0);
        undo(row.presses);
        EXPECT_EQ(shown(), row.undone ? row.undone : untouched) << "undone in " << row.presses << " presses";
        EXPECT_EQ(vc().undoButton->enabled(), false);
        redo(row.presses);
        EXPECT_EQ(shown(), after);
        EXPECT_EQ(vc().redoButton->enabled(), false);
        EXPECT_EQ(inFile(), row.savedAtOnce ? after : untouched) << "undo and redo never save";
    }
}

TEST_F(EditMenuCommandsTest, TheLastItemReadsUngroupOnlyForAGroupAlone) {
    const auto lastItem = [] { return ui::testing::visibleMenuItemTitles().back(); };
    selectOnly({a});
    openMenuOf(*a);
    EXPECT_EQ(lastItem(), "Group");
    choose("Group");  // a group of one: the element's own frame
    auto group = std::dynamic_pointer_cast<GroupedElement>(p->elements.back());
    ASSERT_TRUE(group);
    EXPECT_EQ(ui::Rect(group->position, group->size), (ui::Rect{88, 88, 75, 75}));
    openMenuOf(*group);
    EXPECT_EQ(lastItem(), "Ungroup");
    selectOnly({group, c});
    openMenuOf(*group);
    EXPECT_EQ(lastItem(), "Group");
    choose("Info");
    EXPECT_TRUE(vc().genericPopover->isPopoverVisible());
}

TEST_F(EditMenuCommandsTest, GroupsNestResizeAreStoredAsOneAndUngroupIntoTheirMembers) {
    selectOnly({a, b});
    openMenuOf(*a);
    choose("Group");
    auto inner = std::dynamic_pointer_cast<GroupedElement>(vc().selectedElements.at(0));
    ASSERT_TRUE(inner);
    selectOnly({inner, c});
    openMenuOf(*c);
    choose("Group");
    auto outer = std::dynamic_pointer_cast<GroupedElement>(vc().selectedElements.at(0));
    ASSERT_TRUE(outer);
    // The outer box holds the inner group's view frame, 12 points beyond its own rectangle.
    EXPECT_EQ(shown(),
              "Group(76,76 557x557 [Group(24,24 245x155 [A(24,24 50x50)B(224,124 20x30)])"
              "C(436,436 120x120)])");
    EXPECT_EQ(inFile(), shown()) << "grouping saves at once";
    EXPECT_EQ(inner->mainViewController, &vc());

    // A drag on the bottom-right marker scales the whole tree.
    const ui::Point corner{outer->position.x + outer->size.width + 12,
                           outer->position.y + outer->size.height + 12};
    touches().drag(win(corner), win({corner.x + 109, corner.y + 109}), 10);
    runFor(0.3);
    const float scale = 666.0f / 557;
    EXPECT_NEAR(outer->size.width, 666, 0.5);
    EXPECT_NEAR(c->position.x, 436 * scale, 0.5);
    EXPECT_NEAR(a->size.width, 50 * scale, 0.5);
    ASSERT_TRUE(store().saveCurrentProject());
    auto project = saved();
    ASSERT_TRUE(project);
    ASSERT_EQ(project->pages[0]->elements.size(), 1u);
    EXPECT_EQ(describe(project->pages[0]->elements), shown()) << "read back as stored";

    // Ungrouping the outer group: its members come back in front, selected; the file still holds
    // the group until the next save, and one Undo press builds it again.
    openMenuOf(*outer);
    choose("Ungroup");
    ASSERT_EQ(p->elements.size(), 2u);
    EXPECT_EQ(p->elements[0], inner);
    EXPECT_EQ(p->elements[1], c);
    EXPECT_TRUE(inner->isSelected && c->isSelected);
    EXPECT_EQ(vc().selectedElements.size(), 2u);
    EXPECT_EQ(inFile(), describe(project->pages[0]->elements));
    const std::string ungrouped = shown();
    tapItem(vc().undoButton);
    ASSERT_EQ(p->elements.size(), 1u);
    EXPECT_EQ(p->elements[0], outer) << "the very same group";
    EXPECT_EQ(outer->elementsInGroup, (std::vector<ElementPtr>{inner, c}));
    EXPECT_EQ(inner->elementsInGroup, (std::vector<ElementPtr>{a, b}));
    EXPECT_TRUE(outer->isSelected);
    tapItem(vc().redoButton);
    EXPECT_EQ(shown(), ungrouped);
}

TEST_F(EditMenuCommandsTest, ALockedMemberLiesInsideItsGroup) {
    b->isLocked = true;
    selectOnly({a, b});
    openMenuOf(*a);
    choose("Group");
    auto group = std::dynamic_pointer_cast<GroupedElement>(p->elements.back());
    ASSERT_TRUE(group);
    EXPECT_EQ(ui::Rect(group->position, group->size), (ui::Rect{88, 88, 245, 155}));
    // Undone and redone, the rebuilt group covers it too.
    tapItem(vc().undoButton);
    tapItem(vc().redoButton);
    EXPECT_EQ(ui::Rect(group->position, group->size), (ui::Rect{88, 88, 245, 155}));
    EXPECT_EQ(b->position, (ui::Point{224, 124}));
}

TEST_F(EditMenuCommandsTest, GroupingNothingDoesNothing) {
    vc().unselectAllControls();
    const std::string before = shown();
    EXPECT_EQ(vc().groupingMgr->groupSelectedElements(), nullptr);
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
    EXPECT_EQ(GroupingManager::getGroupBounds({}), (ui::Rect{0, 0, 0, 0}));
}

}  // namespace
}  // namespace wm::testing
