// Leaving and coming back (the saves at resign, terminate and memory warning), project files
// handed over at launch, and what the editor refuses while the start-up restore runs.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>

#include "canvas/PageView.h"
#include "platform/gestures/SwipeGestureRecognizer.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {
namespace {

// Runs the whole app against a throwaway home that holds two projects, then checks both the live
// objects and the files left on disk. SetUp writes the projects and a saved state that opens Alpha
// in page view; each test then launches, lets time pass with runFor and drives the app, its
// touches or its files. start() brings the app up to an open project, while launch() stops short
// of the launch step, so a test can act in the gap. Project counts in the tests build on the two
// files written here, so one import makes three.
class LifeCycleTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        writeProjectFile(documentPath("Alpha1.Wiremark"), "Alpha", 2);
        writeProjectFile(documentPath("Beta2.Wiremark"), "Beta", 1);
        saveStateForNextRun([](StateManager& s) {
            s.currentProjectId = "Alpha1.Wiremark";
            s.appViewState = AppViewState::PageView;
            s.hasSeenSplashForVersion = "v1.3";
            s.hasDoneFileMgmt = true;
        });
    }

    // What the files say: the defaults as a new run reads them, and a project file.
    static StateManager savedState() {
        // Dropping the shared defaults first makes the new StateManager read what was stored, so a
        // value that is merely set in the running app cannot pass for a saved one.
        ui::UserDefaults::resetStandard();
        return StateManager();
    }
    std::shared_ptr<Project> savedProject(const std::string& id) const {
        return ProjectArchive::readProjectFile(documentPath(id));
    }
    // Whole nanoseconds, so two saves within one second can still be told apart: 2 s and 5 ns give
    // 2000000005. A file that cannot be examined gives -1, which is older than any present-day
    // file.
    static std::int64_t modifiedNanoseconds(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return -1;
        return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }

    // Looks at the direct subviews of the root view and not deeper. After a slide or a change of
    // project the count must be back at 1; a 2 would mean that the outgoing page was left behind.
    int pageViewsOnScreen() const {
        const auto& subviews = vc().view()->subviews();
        return static_cast<int>(std::count_if(subviews.begin(), subviews.end(), [](const auto& v) {
            return dynamic_cast<PageView*>(v.get()) != nullptr;
        }));
    }

    std::vector<std::string> documentsListing() const { return ui::Files::listDirectory(documents()); }
};

TEST_F(LifeCycleTest, LeavingSavesTheStateThenTheProject) {
    enum class Leave { Resign, Terminate, MemoryWarning };
    // Each round is a full run on the same home, so the second and third start from a file that
    // already says "Edited" and "Second". From then on the names alone prove nothing, and the
    // modification time has to show that a save took place.
    for (Leave leave : {Leave::Resign, Leave::Terminate, Leave::MemoryWarning}) {
        SCOPED_TRACE(static_cast<int>(leave));
        start();
        // The flag stays raised for as long as a run is going, and a clean leave lowers it. The
        // check here ensures that a false value read back later was written by the leave itself.
        ASSERT_TRUE(state().didCrash);
        state().currentPage = 1;
        store().currentProject->pages[0]->name = "Edited";
        store().currentProject->pages[1]->name = "Second";
        // Taken after the edits in memory and before the leave, so a newer time can come from the
        // leave's own save.
        const std::int64_t before = modifiedNanoseconds(documentPath("Alpha1.Wiremark"));
        switch (leave) {
            case Leave::Resign:
                app().resignActive();
                break;
            case Leave::Terminate:
                app().terminate();
                break;
            case Leave::MemoryWarning:
                app().memoryWarning();
                break;
        }
        const StateManager saved = savedState();
        EXPECT_EQ(saved.currentPage, 1);
        // Resigning and terminating end the run cleanly; a memory warning does not.
        EXPECT_EQ(saved.didCrash, leave == Leave::MemoryWarning);
        auto project = savedProject("Alpha1.Wiremark");
        ASSERT_TRUE(project);
        EXPECT_EQ(project->pages[0]->name, "Edited");
        EXPECT_EQ(project->pages[1]->name, "Second");
        const std::int64_t stateTime = modifiedNanoseconds(home() + "/Defaults.plist");
        const std::int64_t projectTime = modifiedNanoseconds(documentPath("Alpha1.Wiremark"));
        EXPECT_GT(projectTime, before);
        // Equal times are allowed, because two quick saves can fall within one tick of the file
        // system's clock.
        EXPECT_LE(stateTime, projectTime);
        EXPECT_EQ(raisedAlerts().size(), 0u);
        endRun();
    }
}

// launch() returns before the launch step has run, so the resign meets a store with no open
// project. The state must still be saved, and coming back must let the interrupted start carry on
// to Alpha with a single page view.
TEST_F(LifeCycleTest, ResignBeforeTheLaunchStepSavesNoProjectAndTearsDownNothing) {
    launch();
    app().resignActive();  // before doAfterStart: no project is open yet
    EXPECT_EQ(raisedAlerts().size(), 0u);
    EXPECT_FALSE(savedState().didCrash);
    app().becomeActive();
    runFor(kStartupSeconds);
    EXPECT_EQ(store().currentProject->name, "Alpha");
    EXPECT_EQ(pageViewsOnScreen(), 1);
}

TEST_F(LifeCycleTest, FailedSaveAtResignIsToldOnceAndAtTerminateOnlyLogged) {
    start();
    // A plain file in the folder's place makes every project write fail, even for a superuser,
    // whom folder permissions would not stop. The defaults lie beside the folder in the home, so
    // the state can still be saved.
    std::filesystem::remove_all(documents());
    ASSERT_TRUE(ui::Files::writeAtomically(home() + "/Documents", std::string("not a folder")));
    // Two failed saves with a return in between: the list of titles must hold one "Error", not
    // two. The terminate below fails as well and must leave that list as it is.
    app().resignActive();
    app().becomeActive();
    app().resignActive();
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Error"});
    app().terminate();
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Error"});
    EXPECT_FALSE(savedState().didCrash);  // the state still went
}

// One row of the table below. The name becomes the last part of the test's name, so it may hold
// letters and digits but no spaces; imported picks which half of the checks applies.
struct LaunchFileCase {
    const char* name;
    // Makes the handed-over file (or URL) in the home; returns what is handed over.
    std::function<std::string(LifeCycleTest&, const std::string& home)> make;
    bool imported;
};

// WithParamInterface adds the parameter without bringing in a second ::testing::Test base, which
// the fixture already has.
class LaunchFileTest : public LifeCycleTest, public ::testing::WithParamInterface<LaunchFileCase> {};

TEST_P(LaunchFileTest, OnlyASoundProjectFileIsImported) {
    const LaunchFileCase& k = GetParam();
    // The listing is taken before the launch, so a refused file can be shown to have left nothing
    // in the documents folder, not even a partial copy.
    const std::vector<std::string> before = documentsListing();
    const std::string handed = k.make(*this, home());
    start(handed);
    ASSERT_TRUE(store().currentProject);
    // Holds for both outcomes: whether the file is taken or refused, the start must end with a
    // project open and its page on screen.
    ASSERT_TRUE(page() && page()->pageView);
    EXPECT_EQ(pageViewsOnScreen(), 1);
    if (k.imported) {
        EXPECT_EQ(alertTitles(), std::vector<std::string>{});
        EXPECT_EQ(documentsListing().size(), before.size() + 1);
        EXPECT_EQ(state().currentPage, 0);
        EXPECT_FALSE(state().didCrash);  // an import does not touch the flag
        const std::string id = store().currentProject->projectId;
        EXPECT_EQ(state().currentProjectId, id);
        // Stops the test before an index past the end is used on the next line. The saved id and
        // the saved index must name the same project, since the import has to move both.
        ASSERT_LT(state().currentProjectIndex, static_cast<int>(store().projectIds.size()));
        EXPECT_EQ(store().projectIds[static_cast<std::size_t>(state().currentProjectIndex)], id);
        EXPECT_EQ(vc().projectPageControl->numberOfPages(), static_cast<int>(store().projectIds.size()));
        auto written = savedProject(id);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->projectId, id);  // the stored id is the file name
        // Matters for the project that arrives without pages: a page must have been added before
        // the copy was written, not just to the project in memory.
        EXPECT_GE(written->pages.size(), 1u);
    } else {
        EXPECT_EQ(alertTitles(), std::vector<std::string>{"Error"});
        EXPECT_EQ(raisedAlerts().front().message, "Could not import Wiremark Project File.");
        EXPECT_EQ(documentsListing(), before);
        // The saved project, as the fallback opens it.
        EXPECT_EQ(store().currentProject->name, "Alpha");
        EXPECT_EQ(state().currentProjectId, "Alpha1.Wiremark");
        // The fallback is an ordinary opening of the saved project, so the flag is raised here,
        // unlike after an import.
        EXPECT_TRUE(state().didCrash);
    }
}

std::string fixture(const std::string& name) { return std::string(WM_TEST_FIXTURES_DIR) + "/model/" + name; }

// The last argument turns each row's name into the test's suffix, so a single case can be run by a
// filter ending in, say, "/Garbage".
INSTANTIATE_TEST_SUITE_P(
    Files, LaunchFileTest,
    ::testing::Values(
        LaunchFileCase{"SoundProject",
                       [](LifeCycleTest& t, const std::string& home) {
                           // The file goes into "in", outside the documents folder, so making it
                           // does not change the listing that the test compares.
                           return t.writeProjectFile(home + "/in/Mail.Wiremark", "Received", 2);
                       },
                       true},
        LaunchFileCase{
            "PagelessProjectGetsAPage",
            [](LifeCycleTest&, const std::string&) { return fixture("hostile_no_pages.Wiremark"); }, true},
        LaunchFileCase{
            "NotAFileAddress",
            [](LifeCycleTest&, const std::string&) { return std::string("http://example.com/x.Wiremark"); },
            false},
        LaunchFileCase{"MissingFile",
                       [](LifeCycleTest&, const std::string& home) { return home + "/in/none.Wiremark"; },
                       false},
        LaunchFileCase{"Folder",
                       [](LifeCycleTest&, const std::string& home) {
                           // A folder with the right ending: it exists and its name fits, so a
                           // check of path and extension alone would let it through.
                           std::filesystem::create_directories(home + "/in/dir.Wiremark");
                           return home + "/in/dir.Wiremark";
                       },
                       false},
        LaunchFileCase{"Oversize",
                       [](LifeCycleTest& t, const std::string& home) {
                           const std::string path = t.writeProjectFile(home + "/in/Big.Wiremark", "Big");
                           // One byte over the limit is the smallest size that must be refused.
                           // The file begins as a sound project and is padded with zeros, so its
                           // size is what sets it apart.
                           std::filesystem::resize_file(path, ProjectArchive::kMaxFileBytes + 1);
                           return path;
                       },
                       false},
        LaunchFileCase{"Garbage",
                       [](LifeCycleTest&, const std::string& home) {
                           std::filesystem::create_directories(home + "/in");
                           // The text opens with the signature of a binary property list and has
                           // no valid content after it, so the refusal has to come from reading
                           // the file and not from its first bytes.
                           EXPECT_TRUE(ui::Files::writeAtomically(home + "/in/Junk.Wiremark",
                                                                  std::string("bplist00junk")));
                           return home + "/in/Junk.Wiremark";
                       },
                       false},
        LaunchFileCase{
            "UnknownClass",
            [](LifeCycleTest&, const std::string&) { return fixture("hostile_unknown_class.Wiremark"); },
            false},
        LaunchFileCase{
            "RootIsAPage",
            [](LifeCycleTest&, const std::string&) { return fixture("hostile_root_is_page.Wiremark"); },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeCycleTest, ImportedNameIsMadeSafeForItsIdAndKeptForShow) {
    start(writeProjectFile(home() + "/in/Mail.Wiremark", "Mock/ups 2"));
    EXPECT_EQ(store().currentProject->name, "Mock/ups 2");
    // The id is the name with "/" replaced by "_", then a ten-digit number, then the extension:
    // "Mock_ups 2" + "1300000000". The slash has to go because the id is also a file name, where
    // it would point into a subfolder.
    EXPECT_EQ(store().currentProject->projectId, "Mock_ups 21300000000.Wiremark");
    EXPECT_TRUE(ui::Files::fileExists(documentPath("Mock_ups 21300000000.Wiremark")));
    // The same file again: a second project of the same name with an id of its own.
    quitCleanly();
    relaunch(home() + "/in/Mail.Wiremark");
    // The number has gone up by one, from 1300000000 to 1300000001, so the first copy is not
    // overwritten. With the two projects from SetUp that makes four.
    EXPECT_EQ(store().currentProject->projectId, "Mock_ups 21300000001.Wiremark");
    EXPECT_EQ(store().projectIds.size(), 4u);
}

TEST_F(LifeCycleTest, FailedWriteOfTheImportLeavesItOutAndOpensTheSavedProject) {
    const std::string incoming = writeProjectFile(home() + "/in/Mail.Wiremark", "Received");
    const std::vector<std::string> before = documentsListing();
    // The incoming file is written and the app launched before the limit is set, so neither is
    // hampered by it.
    launch(incoming);
    // Files may not grow past a few bytes while the launch step runs.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Copying the old limits keeps the hard limit as it was. Only the soft one is lowered, and an
    // ordinary process may raise that again afterwards.
    struct rlimit tiny = old;
    tiny.rlim_cur = 64;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once ignored, the
    // write fails with an error instead, and the app can report it.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // Long enough for the launch step and no more. The limit holds for the whole process, so it is
    // lifted before the rest of the start, whose own writes are not under test.
    runFor(0.06);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    runFor(kStartupSeconds);

    EXPECT_EQ(raisedAlerts().front(), (ModelAlert{"Error",
                                                  "Could not import Wiremark Project File. The file would be "
                                                  "larger than the system allows.",
                                                  "OK"}));
    EXPECT_EQ(documentsListing(), before);
    // The user's file must survive a failed import, as it is then the one copy of that project.
    EXPECT_TRUE(ui::Files::fileExists(incoming));
    EXPECT_EQ(store().currentProject->name, "Alpha");
    EXPECT_EQ(store().projectIds.size(), 2u);
    EXPECT_EQ(pageViewsOnScreen(), 1);
}

TEST_F(LifeCycleTest, ModeCommandDuringTheRestoreIsRefusedAndAnOpenedFileWaitsForIt) {
    const std::string incoming = writeProjectFile(home() + "/in/Mail.Wiremark", "Received");
    launch();
    runFor(0.3);  // the restore into page view is running
    // Guards the timing: if the restore were already over, the refusals below would be tested
    // against nothing.
    ASSERT_TRUE(vc().modes->transitionInProgress);
    vc().projectViewSelected();
    // The result is true although the file is only put aside; the view and the alerts stay
    // unchanged until the restore has ended.
    EXPECT_TRUE(app().openFile(incoming));
    EXPECT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{});

    runFor(0.6);  // the restore has ended in page view; the file is taken up now
    EXPECT_TRUE(vc().modes->hasRestoredMode);
    // The import's own change to the project view holds the guard now.
    EXPECT_TRUE(vc().modes->importInProgress);
    EXPECT_EQ(state().appViewState, AppViewState::ProjectView);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Wiremark"});
    // The notice is up and the view has changed, but the projects are not exchanged yet; that
    // happens within the 2.05 seconds waited next.
    EXPECT_EQ(store().currentProject->name, "Alpha");
    runFor(1.5 + 0.25 + 0.3);
    EXPECT_EQ(store().currentProject->name, "Received");
    EXPECT_EQ(vc().projectTitle->text(), "Received");
    EXPECT_EQ(vc().projectPageControl->numberOfPages(), 3);
    EXPECT_EQ(vc().projectPageControl->currentPage(), state().currentProjectIndex);
    EXPECT_EQ(pageViewsOnScreen(), 1);
    // Together with the count of one, this shows that the view on screen belongs to the imported
    // project and is not a leftover of Alpha's.
    EXPECT_EQ(page()->pageView->superview(), vc().view().get());
}

TEST_F(LifeCycleTest, ProjectSwipeDuringTheRestoreIsRefused) {
    // Replaces the page view state from SetUp, so the run restores into the project view, with
    // Beta at index 1 of the two projects.
    saveStateForNextRun([](StateManager& s) {
        s.appViewState = AppViewState::ProjectView;
        s.currentProjectId = "Beta2.Wiremark";
        s.currentProjectIndex = 1;
    });
    launch();
    runFor(0.3);
    touches().drag({700, 400}, {300, 400}, 6);
    EXPECT_FALSE(vc().isSwipingProject);
    runFor(kStartupSeconds);
    // The lift clears the flag again, so it is read while the finger is still down.
    touches().down(0, {300, 400});
    // Six even steps from x = 300 to 700: the first lands near 366.7, the last on 700. The float
    // factors keep the division from being cut to whole numbers.
    for (int i = 1; i <= 6; ++i) {
        touches().wait(touches().stepInterval);
        touches().move(0, {300.0f + 400.0f * i / 6, 400});
    }
    EXPECT_TRUE(vc().isSwipingProject);
    touches().up(0, {700, 400});
    EXPECT_FALSE(vc().isSwipingProject);
}

// The same path arrives twice, as launch argument and as opened file, and must be imported once.
// The three seconds beyond the start leave time for a mistaken second import, which would show as
// a fourth project and a "Wiremark" notice.
TEST_F(LifeCycleTest, FileOpenedBeforeTheAppRunsIsLeftToTheLaunchPath) {
    const std::string incoming = writeProjectFile(home() + "/in/Mail.Wiremark", "Received");
    launch(incoming);
    EXPECT_TRUE(app().openFile(incoming));  // still launching: nothing happens here
    runFor(kStartupSeconds + 3);
    EXPECT_EQ(store().currentProject->name, "Received");
    EXPECT_EQ(store().projectIds.size(), 3u);  // imported once
    EXPECT_EQ(alertTitles(), std::vector<std::string>{});
}

// Unlike the same path given twice, a different file must not be lost: the launch file is opened
// first, and the second waits its turn and then goes in with the notice, making two saved and two
// imported projects.
TEST_F(LifeCycleTest, OtherFileDroppedWhileLaunchingIsImportedAfterTheRestore) {
    const std::string first = writeProjectFile(home() + "/in/First.Wiremark", "First");
    const std::string second = writeProjectFile(home() + "/in/Second.Wiremark", "Second");
    launch(first);
    EXPECT_TRUE(app().openFile(second));
    runFor(kStartupSeconds);
    EXPECT_EQ(store().currentProject->name, "First");
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Wiremark"});
    runFor(1.5 + 0.25 + 0.3);
    EXPECT_EQ(store().currentProject->name, "Second");
    EXPECT_EQ(store().projectIds.size(), 4u);
    EXPECT_EQ(state().appViewState, AppViewState::ProjectView);
}

TEST_F(LifeCycleTest, FileOpenedInPageViewGoesToTheProjectViewAndSlidesIn) {
    start();
    ASSERT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_TRUE(app().openFile(writeProjectFile(home() + "/in/Mail.Wiremark", "Received")));
    // Checked with no time allowed to pass: the state changes and the notice is raised before
    // openFile returns, while the new project follows later.
    EXPECT_EQ(state().appViewState, AppViewState::ProjectView);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Wiremark"});
    runFor(1.5 + 0.25 + 0.3);
    EXPECT_EQ(store().currentProject->name, "Received");
    EXPECT_EQ(pageViewsOnScreen(), 1);
    // In the project view the page is a preview, so its own touches must be off, even though the
    // import began in the editor, where they were on.
    EXPECT_FALSE(page()->pageView->userInteractionEnabled);
    EXPECT_TRUE(vc().loadingIndicator->hidden());
}

}  // namespace
}  // namespace wm::testing
