/*
 * Checks that page links stay right when pages are deleted or reordered, that project ids are
 * usable and unique as file names, and that a rename moves a project's file and id together. The
 * link tests work on an in-memory project: linkedProject builds pages that each link to
 * themselves, and links reads those numbers back after the change. The id tests feed names and
 * seconds straight to the id functions, and also use the Documents folder and the store's id list
 * as sources of taken ids. The rename tests need a booted model, because they compare the project,
 * the store, the saved state and the disk with one another.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/ProjectArchive.h"
#include "tests/model/ModelTestSupport.h"

namespace wm::testing {
namespace {

using ProjectTest = ModelTest;

// A project of n pages whose page p holds one element linking to page p, and a second element
// inside two levels of groups linking to the same page.
ProjectPtr linkedProject(int n) {
    auto project = std::make_shared<Project>();
    for (int p = 1; p <= n; ++p) {
        auto page = std::make_shared<Page>(Page::FromArchive{});
        // Links hold 1-based page numbers, and 0 stands for no link, while deletePage takes a
        // 0-based index.
        auto top = plain("LinkElem");
        top->linkPage = p;
        auto member = plain("ButtonElem");
        member->linkPage = p;
        auto inner = std::make_shared<GroupedElement>();
        inner->elementsInGroup = {member};
        auto outer = std::make_shared<GroupedElement>();
        outer->elementsInGroup = {inner};
        // The order matters: links() expects the plain link at index 0 and the outer group at
        // index 1, so a test that needs more elements has to append them.
        page->elements = {top, outer};
        project->pages.push_back(page);
    }
    return project;
}

// Each page's (top-level link, nested link) pair, by the page's original number order.
std::vector<std::pair<int, int>> links(const Project& project) {
    std::vector<std::pair<int, int>> out;
    for (const auto& page : project.pages) {
        // The casts are unchecked, so this works only on pages laid out as linkedProject does it.
        auto outer = std::static_pointer_cast<GroupedElement>(page->elements[1]);
        auto inner = std::static_pointer_cast<GroupedElement>(outer->elementsInGroup[0]);
        out.emplace_back(page->elements[0]->linkPage, inner->elementsInGroup[0]->linkPage);
    }
    return out;
}

// With 4 pages and index 1 deleted, page 2 goes, and the links 1, 3, 4 of the remaining pages must
// read 1, 2, 3, both at the top level and two groups down.
TEST_F(ProjectTest, DeletingAPageRenumbersLinksAtEveryDepth) {
    struct Case {
        int pages, deleted;  // deleted is 0-based
    };
    // The cases cover a middle page, two-digit page numbers (page 14 of 20 goes, so 15 becomes 14
    // and 20 becomes 19), the first page and the last page.
    for (const Case c : {Case{4, 1}, Case{20, 13}, Case{3, 0}, Case{3, 2}}) {
        auto project = linkedProject(c.pages);
        // Every page also links to the page that will go.
        for (const auto& page : project->pages) page->elements.push_back(plain("LinkElem"));
        // back() is the element just appended, so the two links that links() reads are left alone.
        for (const auto& page : project->pages) page->elements.back()->linkPage = c.deleted + 1;
        project->deletePage(c.deleted);
        ASSERT_EQ(project->pages.size(), static_cast<std::size_t>(c.pages - 1));
        std::vector<std::pair<int, int>> expected;
        for (int p = 1; p <= c.pages; ++p) {
            // This page's links to itself disappear along with it, so no pair is expected for it.
            if (p == c.deleted + 1) continue;
            const int renumbered = p > c.deleted + 1 ? p - 1 : p;
            expected.emplace_back(renumbered, renumbered);
        }
        EXPECT_EQ(links(*project), expected) << c.pages << " pages, deleted " << c.deleted;
        // A link to the deleted page becomes 0 instead of sliding onto the page that takes over
        // its number.
        for (const auto& page : project->pages) EXPECT_EQ(page->elements.back()->linkPage, 0);
    }
}

TEST_F(ProjectTest, DeletingAnswersTheNewOrderAndIgnoresBadIndexes) {
    auto project = linkedProject(4);
    // An index out of range, above or below, gives an empty order and leaves the pages as they
    // were.
    EXPECT_TRUE(project->deletePage(7).empty());
    EXPECT_TRUE(project->deletePage(-1).empty());
    EXPECT_EQ(project->pages.size(), 4u);
    // The answer lists the old 1-based numbers in their new order: index 1 was page 2, so 1, 3, 4
    // remain.
    EXPECT_EQ(project->deletePage(1), (std::vector<int>{1, 3, 4}));
}

TEST_F(ProjectTest, ReorderRenumbersFromTheGivenOrder) {
    auto project = linkedProject(3);
    // Old page 3 first: 3, 1, 2.
    std::rotate(project->pages.begin(), project->pages.begin() + 2, project->pages.end());
    // Entry i of the order is the old number of the page now at position i + 1. Old page 3 comes
    // first, so links to 3 become 1, links to 1 become 2 and links to 2 become 3. The pages
    // themselves were already moved by the rotate.
    project->updatePageLinks({3, 1, 2});
    EXPECT_EQ(links(*project), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}}));
    // Links to pages missing from the order become 0; links of 0 stay.
    project->updatePageLinks({2, 3});
    // Here 1 is not in the order and becomes 0, while 2 becomes 1 and 3 becomes 2.
    EXPECT_EQ(links(*project), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));
}

TEST_F(ProjectTest, NewProjectAndPages) {
    Project project("My App");
    EXPECT_EQ(project.name, "My App");
    // The constructor is given no time, so the number comes from the fixture's clock.
    EXPECT_EQ(project.projectId, "My App1300000000.Wiremark");
    EXPECT_TRUE(project.pages.empty());
    auto page = project.addNewPage();
    ASSERT_EQ(project.pages.size(), 1u);
    EXPECT_EQ(project.pages[0], page);
    EXPECT_TRUE(page->hasThumbnail);
}

TEST_F(ProjectTest, IdsAreSafeFileNames) {
    struct Case {
        std::string name;
        ProjectIdForm form;
        std::int64_t seconds;
        std::string expected;
    };
    // Create joins name and seconds directly, Rename puts "_" between them. Each unsuitable byte
    // becomes its own "_", so the two bytes of a broken character give two, while whole UTF-8
    // characters are kept. The name with a zero byte needs its explicit length, or the literal
    // would end at "a".
    const Case cases[] = {
        {"Shop", ProjectIdForm::Create, 1300000000, "Shop1300000000.Wiremark"},
        {"Shop", ProjectIdForm::Rename, 1300000000, "Shop_1300000000.Wiremark"},
        {"A/B/C", ProjectIdForm::Create, 7, "A_B_C7.Wiremark"},
        {std::string("a\0b", 3), ProjectIdForm::Create, 7, "a_b7.Wiremark"},
        {"tab\there\nline\x7f", ProjectIdForm::Create, 7, "tab_here_line_7.Wiremark"},
        {"bad \xff\xfe byte", ProjectIdForm::Create, 7, "bad __ byte7.Wiremark"},
        {"cut \xe2\x82", ProjectIdForm::Create, 7, "cut __7.Wiremark"},
        {"Grüße ✓", ProjectIdForm::Create, 7, "Grüße ✓7.Wiremark"},
        {"", ProjectIdForm::Create, 7, "7.Wiremark"},
        // The stored number has always been 32 bits: after 2038 it turns negative.
        {"Late", ProjectIdForm::Create, 2147483648LL, "Late-2147483648.Wiremark"},
    };
    for (const auto& c : cases) EXPECT_EQ(makeProjectId(c.name, c.seconds, c.form), c.expected) << c.name;
}

TEST_F(ProjectTest, LongNamesAreCutAtACharacterBoundary) {
    std::string name;
    for (int i = 0; i < 150; ++i) name += "é";  // two bytes each
    name = "x" + name;                          // so that byte 200 falls inside a character
    const std::string safe = fileSafeName(name);
    // The "x" and 99 two-byte characters make 199 bytes; a 200th byte would be half of the next
    // character.
    EXPECT_EQ(safe.size(), 199u);
    EXPECT_EQ(safe, "x" + name.substr(1, 198));
    // The number and extension come on top of the cut name: 199 + 1 + 10 + 9 = 219 bytes.
    const std::string id = makeProjectId(name + "/", 1300000000, ProjectIdForm::Rename);
    EXPECT_LE(id.size(), 255u);
}

TEST_F(ProjectTest, IdsAreUniqueAmongProjectsAndFiles) {
    // Same name, same second; and names that only differ by "/" or "_".
    const std::string first = makeUniqueProjectId("A/B", 100, ProjectIdForm::Create, {});
    EXPECT_EQ(first, "A_B100.Wiremark");
    // Both names turn into "A_B", so the seconds are raised from 100 to 101 until the id is free.
    EXPECT_EQ(makeUniqueProjectId("A_B", 100, ProjectIdForm::Create, {first}), "A_B101.Wiremark");
    // A file in Documents counts as taken.
    ASSERT_TRUE(ui::Files::writeAtomically(documentPath("A_B100.Wiremark"), std::string("x")));
    // The list of taken ids is empty here, so only the file on disk can push the number up.
    EXPECT_EQ(makeUniqueProjectId("A_B", 100, ProjectIdForm::Create, {}), "A_B101.Wiremark");
    // A rename may give back the project's own id.
    EXPECT_EQ(makeUniqueProjectId("A_B", 100, ProjectIdForm::Create, {}, "A_B100.Wiremark"),
              "A_B100.Wiremark");

    // With the store's ids: two projects made in the same second differ.
    boot();
    controller().dataMgr->projectIds.push_back("Twin1300000000.Wiremark");
    Project twin("Twin", controller().dataMgr->projectIds);
    EXPECT_EQ(twin.projectId, "Twin1300000001.Wiremark");
}

class RenameTest : public ProjectTest {
  protected:
    void SetUp() override {
        ProjectTest::SetUp();
        boot();
        DataManager& store = *controller().dataMgr;
        project = store.currentProject;
        oldId = project->projectId;
        // The clock moves on after boot, so an id made by a rename differs from the old one in its
        // number too.
        seconds = 1400000000;
        // Alerts raised while booting must not count in the tests, which compare the whole list.
        clearRaisedAlerts();
    }

    ProjectPtr project;
    // A copy taken before the rename, since projectId itself changes.
    std::string oldId;
};

TEST_F(RenameTest, RenameWritesTheNewFileThenForgetsTheOld) {
    ASSERT_TRUE(project->changeName("Next/Version"));
    const std::string newId = "Next_Version_1400000000.Wiremark";
    EXPECT_EQ(project->name, "Next/Version");  // the shown name keeps its "/"
    EXPECT_EQ(project->projectId, newId);
    // The new id replaces the old one in the list; it is not added beside it.
    EXPECT_EQ(controller().dataMgr->projectIds, (std::vector<std::string>{newId}));
    EXPECT_EQ(controller().stateMgr->currentProjectId, newId);
    EXPECT_FALSE(ui::Files::fileExists(documentPath(oldId)));
    // Name and id are read from the new file, which shows that they were changed before it was
    // written.
    auto read = ProjectArchive::readProjectFile(documentPath(newId));
    EXPECT_EQ(read->name, "Next/Version");
    EXPECT_EQ(read->projectId, newId);
    EXPECT_TRUE(raisedAlerts().empty());
}

TEST_F(RenameTest, FailedRenameChangesNothing) {
    // Documents becomes a plain file: nothing can be written into it.
    std::filesystem::remove_all(documents());
    ASSERT_TRUE(ui::Files::writeAtomically(home() + "/Documents", std::string("not a folder")));
    const std::string oldName = project->name;
    EXPECT_FALSE(project->changeName("Other"));
    EXPECT_EQ(project->name, oldName);
    EXPECT_EQ(project->projectId, oldId);
    // The store and the saved state must still point at the old id, or the next start would look
    // for a file that was not written.
    EXPECT_EQ(controller().dataMgr->projectIds, (std::vector<std::string>{oldId}));
    EXPECT_EQ(controller().stateMgr->currentProjectId, oldId);
    EXPECT_EQ(raisedAlerts(),
              (std::vector<ModelAlert>{
                  alert("Error", "Could not rename the project. A file stands where a folder should be.")}));
}

}  // namespace
}  // namespace wm::testing
