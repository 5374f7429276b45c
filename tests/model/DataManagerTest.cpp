/*
 * These tests run the project store against real files in a test home: start-up, opening, repair,
 * saving, deletion and the conversion of legacy files. A test that depends on start-up first
 * writes its projects and saved state, then calls `boot`, which yields the controller that holds
 * both the store and the state. Results are checked in three places that can disagree: the store
 * in memory, the files read back past the store, and the list of raised alerts. Tests of broken
 * elements swap the reader for "ButtonElem", so that an ordinary stored file turns into elements
 * that fail on cue by their text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/ProjectArchive.h"
#include "model/ProjectClasses.h"
#include "platform/base/Log.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/model/TestElements.h"

namespace wm::testing {
namespace {

// Alerts are compared whole and in order, so a change to the wording in the store has to be made
// here too.
const ModelAlert kCouldNotOpen = alert("Error Loading Project", "This project could not be opened.");
const ModelAlert kRepaired =
    alert("Error Loading Project",
          "This project contains one or more corrupted elements.  These elements have been deleted and the "
          "project has been repaired.");
const ModelAlert kPageRepaired =
    alert("Error Loading Page",
          "This page contains one or more corrupted elements.  These elements have been deleted and the page "
          "has been repaired.");
const ModelAlert kCrashed =
    alert("Wiremark did not close properly",
          "In order to launch safely, you have been redirected to a blank project. If "
          "this problem persists, please reboot your iPad to clear its memory.");

// Fixture for tests that need stored projects, saved state or failing elements before or after the
// store starts.
class DataManagerTest : public ModelTest {
  protected:
    // The element reader is set outside the fixture object and would outlast it, so it is cleared
    // here; otherwise a later test would read its buttons as probes.
    void TearDown() override {
        setElementReader("ButtonElem", {});
        ModelTest::TearDown();
    }

    // A project of pages whose elements are "ButtonElem"s with the given texts, on file.
    void writeProject(const std::string& fileName, const std::vector<std::vector<std::string>>& pages,
                      const std::string& storedId = "") {
        Project project;
        project.name = "Stored";
        // The id inside the file can differ from the file name, which lets a test see which of the
        // two the store goes by.
        project.projectId = storedId.empty() ? fileName : storedId;
        for (const auto& texts : pages) {
            auto page = project.addNewPage();
            for (const auto& text : texts) {
                auto e = plain("ButtonElem");
                e->text = text;
                page->elements.push_back(e);
            }
        }
        ASSERT_TRUE(ProjectArchive::writeProject(project, documentPath(fileName)));
    }

    // Reads the file directly and not through the store, so it shows what was really saved,
    // whatever the open project holds in memory. Gives one list of texts per page.
    std::vector<std::vector<std::string>> textsOnFile(const std::string& fileName) {
        std::vector<std::vector<std::string>> out;
        const ProjectPtr project = ProjectArchive::readProjectFile(documentPath(fileName));
        for (const auto& page : project->pages) {
            out.emplace_back();
            for (const auto& e : page->elements) out.back().push_back(e->text);
        }
        return out;
    }

    // Boots with probe elements standing in for buttons, then forgets the start-up alerts.
    DataManager& bootWithProbes() {
        // The reader must be in place before a project is loaded, since it decides which class the
        // stored elements become.
        setElementReader("ButtonElem", decodeElement<ProbeElem>);
        DataManager& store = *boot().dataMgr;
        clearRaisedAlerts();
        return store;
    }

    // A separate state object writes the state to storage, as an earlier run would have left it;
    // the next `boot` picks it up. It therefore has to be called before `boot`.
    void saveState(const std::function<void(StateManager&)>& change) {
        StateManager state;
        change(state);
        ASSERT_TRUE(state.saveStateInfo());
    }

    // Puts a plain file where the folder was, so writing below it fails even for a user whom file
    // permissions would not stop. The stored projects are deleted on the way.
    void makeDocumentsUnwritable() {
        std::filesystem::remove_all(documents());
        ASSERT_TRUE(ui::Files::writeAtomically(home() + "/Documents", std::string("not a folder")));
    }
};

TEST_F(DataManagerTest, FirstStartMakesOneBlankProject) {
    WiremarkViewController& vc = boot();
    DataManager& store = *vc.dataMgr;
    ASSERT_TRUE(store.currentProject);
    const Project& project = *store.currentProject;
    // `rfind` with position 0 tests for a prefix: it gives 0 only when the name starts with the
    // text. The next check makes sure that something follows it.
    EXPECT_EQ(project.name.rfind("Untitled ", 0), 0u) << project.name;
    EXPECT_GT(project.name.size(), std::string("Untitled ").size());
    EXPECT_EQ(project.projectId, makeProjectId(project.name, seconds, ProjectIdForm::Create));
    EXPECT_EQ(store.projectIds, (std::vector<std::string>{project.projectId}));
    ASSERT_EQ(project.pages.size(), 1u);
    ASSERT_TRUE(project.pages[0]->pageView);
    EXPECT_TRUE(ui::Files::fileExists(documentPath(project.projectId)));
    EXPECT_EQ(vc.stateMgr->currentProjectId, project.projectId);
    EXPECT_EQ(vc.stateMgr->currentPage, 0);
    EXPECT_EQ(vc.stateMgr->currentProjectIndex, 0);
    // The flag is still set because the blank project was created, not loaded; a successful
    // `loadProject` clears it.
    EXPECT_TRUE(store.startup);
    EXPECT_TRUE(raisedAlerts().empty());
    // A migration pass with nothing to do has no failures: it is not run again.
    EXPECT_TRUE(vc.stateMgr->hasDoneFileMgmt);
}

TEST_F(DataManagerTest, ListingTakesOnlyProjectFilesInNameOrderAndAppends) {
    // The contents are not projects, which shows that listing goes by the file name alone.
    // "c.Wiremark.bak" holds the extension but does not end with it, so it is left out.
    for (const char* name : {"b.Wiremark", "a.Wiremark", "notes.txt", "c.Wiremark.bak"})
        ASSERT_TRUE(ui::Files::writeAtomically(documentPath(name), std::string("x")));
    DataManager& store = *boot().dataMgr;
    EXPECT_EQ(store.projectIds, (std::vector<std::string>{"a.Wiremark", "b.Wiremark"}));
    EXPECT_EQ(store.currentProject, nullptr);  // the launch step opens one
    // A second call adds the same two names again, giving four: a caller that wants a fresh list
    // has to empty it first.
    store.loadProjectIds();
    EXPECT_EQ(store.projectIds.size(), 4u);
}

TEST_F(DataManagerTest, CrashAtTheLastRunLeadsToABlankProjectWithAnAlert) {
    writeProject("Old1.Wiremark", {{"kept"}});
    // The state points at page 4 of the old project, at index 1. All of it has to be reset, or the
    // blank project with its single page would be opened at a page it does not have.
    saveState([](StateManager& s) {
        s.didCrash = true;
        s.currentProjectId = "Old1.Wiremark";
        s.currentPage = 4;
        s.currentProjectIndex = 1;
    });
    WiremarkViewController& vc = boot();
    EXPECT_EQ(raisedAlerts(), (std::vector<ModelAlert>{kCrashed}));
    const std::string blank = vc.dataMgr->currentProject->projectId;
    // The blank project goes to the front of the list, which is why its index is 0 and the old
    // project moves to 1.
    EXPECT_EQ(vc.dataMgr->projectIds, (std::vector<std::string>{blank, "Old1.Wiremark"}));
    EXPECT_EQ(vc.stateMgr->currentProjectId, blank);
    EXPECT_EQ(vc.stateMgr->currentPage, 0);
    EXPECT_EQ(vc.stateMgr->currentProjectIndex, 0);
    EXPECT_TRUE(ui::Files::fileExists(documentPath("Old1.Wiremark")));
}

TEST_F(DataManagerTest, FileNameWinsOverTheStoredIdAndThePageIndexIsClamped) {
    writeProject("Named1.Wiremark", {{"a"}, {"b"}}, "Elsewhere/../x.Wiremark");
    // Page index 9 in a project of two pages is brought down to the last valid index, 1.
    saveState([](StateManager& s) { s.currentPage = 9; });
    WiremarkViewController& vc = boot();
    DataManager& store = *vc.dataMgr;
    ASSERT_TRUE(store.loadProject("Named1.Wiremark"));
    EXPECT_FALSE(store.startup);
    EXPECT_EQ(store.currentProject->projectId, "Named1.Wiremark");
    EXPECT_EQ(vc.stateMgr->currentPage, 1);
    EXPECT_TRUE(store.currentProject->pages[1]->pageView);
    EXPECT_EQ(store.currentProject->pages[1]->elements[0]->resizerMarkerViews.size(), 8u);
    // Only the page being opened gets its view; the other one stays without.
    EXPECT_FALSE(store.currentProject->pages[0]->pageView);
    EXPECT_TRUE(raisedAlerts().empty());
    ASSERT_TRUE(store.saveCurrentProject());
    EXPECT_EQ(ProjectArchive::readProjectFile(documentPath("Named1.Wiremark"))->projectId, "Named1.Wiremark");
    // This is where the stored id would lead once its ".." is resolved. Saving has to go by the
    // file name instead.
    EXPECT_FALSE(ui::Files::fileExists(documents() + "/x.Wiremark"));
}

TEST_F(DataManagerTest, UnreadableFileKeepsTheOpenProject) {
    writeProject("Good1.Wiremark", {{"a"}});
    ASSERT_TRUE(ui::Files::writeAtomically(documentPath("Broken1.Wiremark"), std::string("garbage")));
    DataManager& store = *boot().dataMgr;
    ASSERT_TRUE(store.loadProject("Good1.Wiremark"));
    // Holding the pointer lets the checks below tell the same open project from an equal one that
    // was read again.
    const ProjectPtr open = store.currentProject;
    clearRaisedAlerts();
    std::vector<std::string> log;
    ui::setLogSink([&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(store.loadProject("Broken1.Wiremark"));
    // The sink refers to the local `log`, so it must be taken off before that goes out of scope.
    ui::setLogSink({});
    EXPECT_EQ(raisedAlerts(), (std::vector<ModelAlert>{kCouldNotOpen}));
    EXPECT_EQ(store.currentProject, open);
    EXPECT_TRUE(open->pages[0]->pageView);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].rfind("main: Caught ", 0), 0u) << log[0];
    // A missing file ends like an unreadable one: the load gives false and the open project stays.
    EXPECT_FALSE(store.loadProject("Missing1.Wiremark"));
    EXPECT_EQ(store.currentProject, open);
}

// The page drops "bad" while its view is built and the load still succeeds, so the alert speaks of
// the page and not of the project.
TEST_F(DataManagerTest, FailingElementOfTheOpenedPageIsRepairedByThePage) {
    writeProject("P1.Wiremark", {{"ok", "bad", "ok2"}});
    DataManager& store = bootWithProbes();
    ASSERT_TRUE(store.loadProject("P1.Wiremark"));
    EXPECT_EQ(raisedAlerts(), (std::vector<ModelAlert>{kPageRepaired}));
    ASSERT_EQ(store.currentProject->pages[0]->elements.size(), 2u);
    EXPECT_EQ(store.currentProject->pages[0]->elements[1]->text, "ok2");
    // The repaired page reaches its file at the next save.
    EXPECT_EQ(textsOnFile("P1.Wiremark"), (std::vector<std::vector<std::string>>{{"ok", "bad", "ok2"}}));
    ASSERT_TRUE(store.saveCurrentProject());
    EXPECT_EQ(textsOnFile("P1.Wiremark"), (std::vector<std::vector<std::string>>{{"ok", "ok2"}}));
}

TEST_F(DataManagerTest, StoreRepairRemovesFailingElementsOfEveryPageSavesAndOpens) {
    // Opening page 1 fails outside the page's own guard (a piece that cannot be drawn); the repair
    // probes every element, and the flaky one and both bad ones fail their probe.
    writeProject("R1.Wiremark", {{"ok", "flaky"}, {"bad", "fine", "bad"}});
    DataManager& store = bootWithProbes();
    ASSERT_TRUE(store.loadProject("R1.Wiremark"));
    EXPECT_EQ(raisedAlerts(), (std::vector<ModelAlert>{kRepaired}));
    // The test has not called save, so the store wrote the repaired file itself. Page 2 was not
    // the one being opened, yet both its "bad" elements are gone: the repair covers the whole
    // project.
    EXPECT_EQ(textsOnFile("R1.Wiremark"), (std::vector<std::vector<std::string>>{{"ok"}, {"fine"}}));
    EXPECT_EQ(store.currentProject->pages[1]->elements.size(), 1u);
    EXPECT_TRUE(store.currentProject->pages[0]->pageView);
}

TEST_F(DataManagerTest, StoreRepairThatRemovesNothingClaimsNoRepair) {
    writeProject("Before1.Wiremark", {{"ok"}});
    // "draw" stops the page from opening but passes the repair's probe. Nothing is removed, so
    // there is no second attempt to announce, and the file keeps its contents.
    writeProject("D1.Wiremark", {{"draw"}, {"fine"}});
    DataManager& store = bootWithProbes();
    ASSERT_TRUE(store.loadProject("Before1.Wiremark"));
    const ProjectPtr before = store.currentProject;
    EXPECT_FALSE(store.loadProject("D1.Wiremark"));
    EXPECT_EQ(raisedAlerts(), (std::vector<ModelAlert>{kCouldNotOpen}));
    EXPECT_EQ(store.currentProject, before);
    EXPECT_EQ(textsOnFile("D1.Wiremark"), (std::vector<std::vector<std::string>>{{"draw"}, {"fine"}}));
}

TEST_F(DataManagerTest, SecondFailureAfterARepairEndsTheLoad) {
    // The first opening fails on "draw". The repair finds and removes "bad" on the other page,
    // saves, and tells so; the second opening then fails on "draw" again. The load gives up there
    // instead of repairing in a loop, hence the two alerts in this order.
    writeProject("S1.Wiremark", {{"draw"}, {"bad", "fine"}});
    DataManager& store = bootWithProbes();
    const ProjectPtr before = store.currentProject;
    EXPECT_FALSE(store.loadProject("S1.Wiremark"));
    EXPECT_EQ(raisedAlerts(), (std::vector<ModelAlert>{kRepaired, kCouldNotOpen}));
    EXPECT_EQ(textsOnFile("S1.Wiremark"), (std::vector<std::vector<std::string>>{{"draw"}, {"fine"}}));
    EXPECT_EQ(store.currentProject, before);
}

TEST_F(DataManagerTest, OpeningFallsBackToOtherProjectsThenToABlankOne) {
    writeProject("A1.Wiremark", {{"a"}});
    ASSERT_TRUE(ui::Files::writeAtomically(documentPath("B1.Wiremark"), std::string("garbage")));
    writeProject("C1.Wiremark", {{"c"}});
    WiremarkViewController& vc = boot();
    DataManager& store = *vc.dataMgr;
    // With projects on file, start-up only lists them and leaves the opening to the launch step,
    // so the fallback below starts with nothing open.
    ASSERT_EQ(store.currentProject, nullptr);
    store.loadProjectOrFallBack("B1.Wiremark");
    ASSERT_TRUE(store.currentProject);
    // B1 cannot be read, so the store goes on to another listed project. A1 is at index 0 and
    // opens, and the state follows the project that really opened, not the one asked for.
    EXPECT_EQ(store.currentProject->projectId, "A1.Wiremark");
    EXPECT_EQ(vc.stateMgr->currentProjectId, "A1.Wiremark");
    EXPECT_EQ(vc.stateMgr->currentProjectIndex, 0);

    store.loadProjectOrFallBack("C1.Wiremark");
    EXPECT_EQ(vc.stateMgr->currentProjectId, "C1.Wiremark");
    // The list is A1, B1, C1, so C1 has index 2.
    EXPECT_EQ(vc.stateMgr->currentProjectIndex, 2);
    // With a project open, a failure keeps it.
    store.loadProjectOrFallBack("B1.Wiremark");
    EXPECT_EQ(store.currentProject->projectId, "C1.Wiremark");
}

TEST_F(DataManagerTest, NothingOpensLeadsToABlankProject) {
    ASSERT_TRUE(ui::Files::writeAtomically(documentPath("B1.Wiremark"), std::string("garbage")));
    WiremarkViewController& vc = boot();
    DataManager& store = *vc.dataMgr;
    // The only listed file is unreadable, so no other project is left to try and a blank one is
    // created at the front of the list.
    store.loadProjectOrFallBack("B1.Wiremark");
    ASSERT_TRUE(store.currentProject);
    EXPECT_EQ(store.projectIds.front(), store.currentProject->projectId);
    EXPECT_EQ(vc.stateMgr->currentProjectId, store.currentProject->projectId);
}

TEST_F(DataManagerTest, SaveFailuresAreToldOncePerRun) {
    DataManager& store = *boot().dataMgr;
    const std::string id = store.currentProject->projectId;
    ASSERT_TRUE(store.saveCurrentProject());
    makeDocumentsUnwritable();
    // Two failures in a row raise one alert. The successful save further down ends the run, so the
    // next failure is told again and the total becomes two.
    EXPECT_FALSE(store.saveCurrentProject());
    EXPECT_FALSE(store.saveCurrentProject());
    EXPECT_EQ(raisedAlerts(),
              (std::vector<ModelAlert>{
                  alert("Error", "Could not save the project. A file stands where a folder should be.")}));
    std::filesystem::remove(home() + "/Documents");
    // The folder itself was deleted too, so removing the file in its place is not enough for
    // saving to work again.
    ASSERT_TRUE(ui::Files::createFolders(documents()));
    EXPECT_TRUE(store.saveCurrentProject());
    EXPECT_TRUE(ui::Files::fileExists(documentPath(id)));
    makeDocumentsUnwritable();
    EXPECT_FALSE(store.saveCurrentProject());
    EXPECT_EQ(raisedAlerts().size(), 2u);

    store.currentProject.reset();
    EXPECT_FALSE(store.saveCurrentProject());  // nothing open: nothing written, nothing told
    EXPECT_EQ(raisedAlerts().size(), 2u);
}

TEST_F(DataManagerTest, DeleteRemovesTheLastEqualEntryAndTheFile) {
    writeProject("X1.Wiremark", {{}});
    DataManager& store = *boot().dataMgr;
    // The list is set by hand to hold X1 twice, at 0 and 2. Deleting takes out the entry at 2, so
    // X1 stays at the front although its file is gone.
    store.projectIds = {"X1.Wiremark", "Y1.Wiremark", "X1.Wiremark", "Z1.Wiremark"};
    store.deleteProject("X1.Wiremark");
    EXPECT_EQ(store.projectIds, (std::vector<std::string>{"X1.Wiremark", "Y1.Wiremark", "Z1.Wiremark"}));
    EXPECT_FALSE(ui::Files::fileExists(documentPath("X1.Wiremark")));
    store.deleteProject("Y1.Wiremark");  // no file: ignored
    EXPECT_EQ(store.projectIds, (std::vector<std::string>{"X1.Wiremark", "Z1.Wiremark"}));
    // An unknown id leaves the list as it is.
    store.deleteProject("Nope.Wiremark");
    EXPECT_EQ(store.projectIds.size(), 2u);
}

TEST_F(DataManagerTest, StateAndProjectSurviveARestart) {
    WiremarkViewController& first = boot();
    auto page = first.dataMgr->currentProject->addNewPage();
    page->name = "Second";
    first.stateMgr->currentPage = 1;
    first.stateMgr->appViewState = AppViewState::PageView;
    // Project and state are saved separately. Without the second save, the restart would not know
    // which project and page to go back to.
    ASSERT_TRUE(first.dataMgr->saveCurrentProject());
    ASSERT_TRUE(first.stateMgr->saveStateInfo());
    const std::string id = first.dataMgr->currentProject->projectId;

    WiremarkViewController& second = restart();
    EXPECT_EQ(second.dataMgr->currentProject, nullptr);
    EXPECT_EQ(second.stateMgr->currentProjectId, id);
    EXPECT_EQ(second.stateMgr->appViewState, AppViewState::PageView);
    second.dataMgr->loadProjectOrFallBack(*second.stateMgr->currentProjectId);
    ASSERT_TRUE(second.dataMgr->currentProject);
    EXPECT_EQ(second.dataMgr->currentProject->pages.size(), 2u);
    // The view is on page 1 and not on page 0, so the saved page index was used when the project
    // was opened.
    EXPECT_TRUE(second.dataMgr->currentProject->pages[1]->pageView);
    EXPECT_EQ(second.dataMgr->currentProject->pages[1]->name, "Second");
}

// Adds legacy files to the fixture. They are converted during `boot`, so they have to be written
// before it.
class MigrationTest : public DataManagerTest {
  protected:
    // A project in the legacy form: "WiremarkPrjData" + id, under the root key "WiremarkPrj" + id.
    void writeLegacy(const std::string& legacyId, const std::string& name, const std::string& storedId) {
        Project project;
        project.name = name;
        project.projectId = storedId;
        auto page = project.addNewPage();
        page->elements.push_back(plain("ButtonElem"));
        // The root key carries the id as well: for "1234" it is "WiremarkPrj1234". File name and
        // root key have to match for the file to be converted.
        ASSERT_TRUE(ProjectArchive::writeProject(project, DataManager::dataProjectsFilePath(legacyId),
                                                 "WiremarkPrj" + legacyId));
    }

    std::vector<std::string> files() { return ui::Files::listDirectory(documents()); }
};

TEST_F(MigrationTest, LegacyFilesBecomeProjectFiles) {
    // The new file name is the project name with "/" turned into "_", followed by the legacy id:
    // "A/B" and "1234" give "A_B1234". That name is taken below, so the number at its end goes up
    // to 1235.
    writeLegacy("1234", "A/B", "1234");
    writeLegacy("77", "Seventy", "77");
    // Taken already: the converted name counts up.
    writeProject("A_B1234.Wiremark", {{"other"}});
    ASSERT_TRUE(ui::Files::writeAtomically(documentPath("ProjectIds"), std::string("list")));
    ASSERT_TRUE(ui::Files::writeAtomically(documentPath("WiremarkPrjData(null)"), std::string("nothing")));
    // A current file of a project the user titled "WiremarkPrjData…" is no legacy file.
    writeProject("WiremarkPrjData Notes1300000000.Wiremark", {{"mine"}});
    saveState([](StateManager& s) { s.currentProjectId = "1234"; });

    WiremarkViewController& vc = boot();
    // The list is complete, so it also shows that the legacy files, "ProjectIds" and the "(null)"
    // file have been removed.
    EXPECT_EQ(files(), (std::vector<std::string>{"A_B1234.Wiremark", "A_B1235.Wiremark", "Seventy77.Wiremark",
                                                 "WiremarkPrjData Notes1300000000.Wiremark"}));
    // The saved state named the project by its legacy id and has to follow the conversion, or the
    // last open project would not be found.
    EXPECT_EQ(vc.stateMgr->currentProjectId, "A_B1235.Wiremark");
    auto converted = ProjectArchive::readProjectFile(documentPath("A_B1235.Wiremark"));
    EXPECT_EQ(converted->name, "A/B");
    EXPECT_EQ(converted->projectId, "A_B1235.Wiremark");
    ASSERT_EQ(converted->pages.size(), 1u);
    EXPECT_EQ(converted->pages[0]->elements[0]->className(), "ButtonElem");
    EXPECT_EQ(textsOnFile("WiremarkPrjData Notes1300000000.Wiremark"),
              (std::vector<std::vector<std::string>>{{"mine"}}));
    EXPECT_TRUE(vc.stateMgr->hasDoneFileMgmt);
    EXPECT_EQ(vc.dataMgr->projectIds.size(), 4u);

    // Done once: a legacy file that turns up later stays as it is.
    writeLegacy("99", "Late", "99");
    restart();
    EXPECT_TRUE(ui::Files::fileExists(DataManager::dataProjectsFilePath("99")));
}

TEST_F(MigrationTest, UnreadableLegacyFileStaysAndThePassRunsAgain) {
    ASSERT_TRUE(ui::Files::writeAtomically(DataManager::dataProjectsFilePath("55"), std::string("junk")));
    writeLegacy("66", "Fine", "66");
    // Written under another root key than its name says.
    Project wrongRoot;
    wrongRoot.name = "Wrong";
    // The name "88" calls for the root key "WiremarkPrj88", but the project is stored under
    // "WiremarkPrj1".
    ASSERT_TRUE(
        ProjectArchive::writeProject(wrongRoot, DataManager::dataProjectsFilePath("88"), "WiremarkPrj1"));

    WiremarkViewController& vc = boot();
    EXPECT_TRUE(ui::Files::fileExists(DataManager::dataProjectsFilePath("55")));
    EXPECT_TRUE(ui::Files::fileExists(DataManager::dataProjectsFilePath("88")));
    // One failure does not stop the pass: 66 is converted and its legacy file removed, while 55
    // and 88 stay untouched. The flag stays false so that the next start tries again.
    EXPECT_FALSE(ui::Files::fileExists(DataManager::dataProjectsFilePath("66")));
    EXPECT_TRUE(ui::Files::fileExists(documentPath("Fine66.Wiremark")));
    EXPECT_FALSE(vc.stateMgr->hasDoneFileMgmt);

    // Once the broken files are gone, the next start finishes the work.
    ui::Files::removeFile(DataManager::dataProjectsFilePath("55"));
    ui::Files::removeFile(DataManager::dataProjectsFilePath("88"));
    EXPECT_TRUE(restart().stateMgr->hasDoneFileMgmt);
}

TEST_F(MigrationTest, TakenNamesCountUp) {
    writeLegacy("42", "Answer", "42");
    writeLegacy("abc", "Letters", "abc");
    // A folder takes a name just as a file does, so "Answer42" moves on to "Answer43".
    ASSERT_TRUE(ui::Files::createFolders(documentPath("Answer42.Wiremark")));
    writeProject("Lettersabc.Wiremark", {{"x"}});
    WiremarkViewController& vc = boot();
    EXPECT_TRUE(ui::Files::fileExists(documentPath("Answer43.Wiremark")));
    // "Lettersabc" has no number at its end to count up, so "_1" is added instead.
    EXPECT_TRUE(ui::Files::fileExists(documentPath("Lettersabc_1.Wiremark")));
    // The project that already had the name must not be overwritten by the converted one.
    EXPECT_EQ(textsOnFile("Lettersabc.Wiremark"), (std::vector<std::vector<std::string>>{{"x"}}));
    EXPECT_FALSE(ui::Files::fileExists(DataManager::dataProjectsFilePath("42")));
    EXPECT_FALSE(ui::Files::fileExists(DataManager::dataProjectsFilePath("abc")));
    EXPECT_TRUE(vc.stateMgr->hasDoneFileMgmt);
}

}  // namespace
}  // namespace wm::testing
