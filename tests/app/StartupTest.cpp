// The start-up of the whole editor: what the controller is made of, what it shows once the saved
// mode is back, and the crash flag across runs.

#include <algorithm>
#include <typeinfo>

#include "app/VGAOutManager.h"
#include "canvas/AlignmentGuideManager.h"
#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PagePinchGestureRecognizer.h"
#include "canvas/PageView.h"
#include "model/GroupingManager.h"
#include "model/HistoryManager.h"
#include "panels/EditOptionsViewController.h"
#include "panels/ElementPalette.h"
#include "panels/PageViewerPanel.h"
#include "panels/ProjectListViewController.h"
#include "platform/base/Log.h"
#include "platform/gestures/LongPressGestureRecognizer.h"
#include "platform/gestures/PanGestureRecognizer.h"
#include "platform/gestures/SwipeGestureRecognizer.h"
#include "platform/services/Analytics.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/views/PopoverController.h"
#include "platform/views/Toolbar.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/storage/HostilePlists.h"

namespace wm::testing {
namespace {

// Each test writes the files and saved state of an earlier run first, then calls launch() or
// start() and reads the result through vc(), state() and store(). Anything the start-up should
// find has to be on disk before that call, because the controller and its managers are built
// during it.
class StartupTest : public AppFixture {
  protected:
    // Two saved projects, the second current, with the splash already seen.
    void saveTwoProjects(AppViewState mode, int currentPage = 0, int pages = 3) {
        // Alpha always gets one page and Beta gets the number asked for. The file names sort as
        // Alpha1 then Beta2, so the saved id below and the saved index 1 name the same project;
        // changing one without the other gives a state that contradicts itself.
        writeProjectFile(documentPath("Alpha1.Wiremark"), "Alpha", 1);
        writeProjectFile(documentPath("Beta2.Wiremark"), "Beta", pages);
        saveStateForNextRun([&](StateManager& s) {
            s.currentProjectId = "Beta2.Wiremark";
            s.currentProjectIndex = 1;
            s.currentPage = currentPage;
            s.appViewState = mode;
            s.hasSeenSplashForVersion = "v1.3";
            s.hasDoneFileMgmt = true;
        });
    }

    // Counts only direct subviews of the controller's view. Tests expect exactly 1 after a start:
    // 0 would mean the page was never put on screen, and 2 that the view of a project tried or
    // shown earlier was left behind.
    int pageViewsOnScreen() const {
        const auto& subviews = vc().view()->subviews();
        return static_cast<int>(std::count_if(subviews.begin(), subviews.end(), [](const auto& v) {
            return dynamic_cast<PageView*>(v.get()) != nullptr;
        }));
    }
};

TEST_F(StartupTest, ManagersPopoversAndRecognizersAreMadeInOrderWithTheirLinks) {
    start();
    WiremarkViewController& c = vc();
    // An ASSERT, since the lines below dereference these managers and a null one would crash the
    // whole test program instead of failing this test.
    ASSERT_TRUE(c.stateMgr && c.dataMgr && c.historyMgr && c.alignGuideMgr && c.groupingMgr && c.vgaOutMgr);
    EXPECT_EQ(c.historyMgr->mainViewController, &c);
    EXPECT_EQ(c.alignGuideMgr->mainViewController, &c);
    EXPECT_EQ(c.groupingMgr->mainViewController, &c);
    EXPECT_EQ(c.vgaOutMgr->mainViewController, &c);
    // The store was built after the state: it made its blank project current in that state.
    EXPECT_EQ(state().currentProjectId, store().currentProject->projectId);

    EXPECT_EQ(c.projectListVC->delegate, &c);
    EXPECT_EQ(c.projectListVC->dataMgr, c.dataMgr.get());
    EXPECT_EQ(c.projectListPopover->contentViewController(), c.projectListVC);
    EXPECT_EQ(c.projectListPopover->popoverContentSize(), (ui::Size{300, 106}));
    // The shared popover already holds the element properties panel although nothing has been
    // opened, so its content alone never tells whether a panel is showing.
    EXPECT_EQ(c.genericPopover->contentViewController(), c.elementPropVC);
    EXPECT_EQ(c.elementPropVC->mainViewController, &c);
    EXPECT_EQ(c.editOptionsVC->mainViewController, &c);

    EXPECT_EQ(c.selectionBox->frame(), (ui::Rect{0, 0, 100, 100}));
    EXPECT_TRUE(c.selectionBox->hidden());
    // The selection box is built but belongs to no view yet, unlike the position label, which is
    // already in the controller's view and merely hidden.
    EXPECT_EQ(c.selectionBox->superview(), nullptr);
    EXPECT_EQ(c.positionLabelView->superview(), c.view().get());
    EXPECT_TRUE(c.positionLabelView->hidden());
    EXPECT_EQ(c.positionLabel->frame(), (ui::Rect{45, 0, 200, 40}));

    // One row per recognizer, in the order they were added to the view. The type and delegated
    // columns are compared for every row, touches and minimumPress in the long-press branch, so a
    // 0 press time marks a kind that has none.
    struct Expected {
        const std::type_info& type;
        size_t touches;
        double minimumPress;
        bool delegated;
    };
    const std::vector<Expected> table = {
        {typeid(ui::SwipeGestureRecognizer), 1, 0, false},
        {typeid(ui::SwipeGestureRecognizer), 1, 0, false},
        {typeid(ui::PanGestureRecognizer), 2, 0, true},
        {typeid(ui::LongPressGestureRecognizer), 1, 0.25, false},
        {typeid(ui::LongPressGestureRecognizer), 2, 0.5, true},
        {typeid(PagePinchGestureRecognizer), 2, 0, true},
    };
    const auto& recognizers = c.view()->gestureRecognizers();
    // The loop uses one index for both lists, so a size mismatch has to stop the test here. A
    // recognizer added to the controller needs a row at the matching position in the table.
    ASSERT_EQ(recognizers.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        auto* r = dynamic_cast<ui::GestureRecognizer*>(recognizers[i].get());
        ASSERT_NE(r, nullptr);
        // typeid on the dereferenced pointer gives the exact dynamic type. A dynamic_cast would
        // also accept a subclass, so a plain pinch recognizer and PagePinchGestureRecognizer could
        // not be told apart in both directions.
        EXPECT_EQ(typeid(*r), table[i].type);
        EXPECT_FALSE(r->cancelsTouchesInView);
        EXPECT_EQ(r->delegate == &c, table[i].delegated);
        if (auto* swipe = dynamic_cast<ui::SwipeGestureRecognizer*>(r)) {
            EXPECT_EQ(swipe->numberOfTouchesRequired, 1u);
        }
        // The pan accepts one or two fingers, so one recognizer serves both kinds of drag; the
        // range is checked here because a single touch count cannot express it.
        if (auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(r)) {
            EXPECT_EQ(pan->minimumNumberOfTouches, 1u);
            EXPECT_EQ(pan->maximumNumberOfTouches, 2u);
        }
        if (auto* press = dynamic_cast<ui::LongPressGestureRecognizer*>(r)) {
            EXPECT_EQ(press->numberOfTouchesRequired, table[i].touches);
            EXPECT_DOUBLE_EQ(press->minimumPressDuration, table[i].minimumPress);
        }
    }
    // The first two rows are identical in the table, so only the direction separates them: index 0
    // is the swipe to the right and index 1 the one to the left.
    EXPECT_EQ(dynamic_cast<ui::SwipeGestureRecognizer*>(recognizers[0].get())->direction,
              ui::SwipeGestureRecognizerDirectionRight);
    EXPECT_EQ(dynamic_cast<ui::SwipeGestureRecognizer*>(recognizers[1].get())->direction,
              ui::SwipeGestureRecognizerDirectionLeft);
}

TEST_F(StartupTest, ControllerStartStateBeforeAndAfterTheLaunchStep) {
    // launch() stops before the deferred step, while start() in the other tests runs on until the
    // saved mode is back. That gap is what lets this test see the state in between.
    launch();
    WiremarkViewController& c = vc();
    // The values are copied when the table is built, so the table is a snapshot of the moment
    // right after launch(). Building it after runFor() would record the later state, where
    // isRunning is already true and the palette exists.
    struct Flag {
        const char* name;
        bool value;
        bool expected;
    };
    // At launch, before the deferred step: the nib is woken and the first rotation has run.
    const std::vector<Flag> flags = {
        {"isPanningPageView", c.isPanningPageView, false},
        {"isDraggingPageButton", c.isDraggingPageButton, false},
        {"isPinchingPage", c.isPinchingPage, false},
        {"isSwipingProject", c.isSwipingProject, false},
        {"shouldKeepPageLocked", c.shouldKeepPageLocked, false},
        {"doneStartAnimation (first rotation layout)", c.doneStartAnimation, true},
        {"transitionInProgress", c.modes->transitionInProgress, false},
        {"hasRestoredMode", c.modes->hasRestoredMode, false},
        {"isRunning", state().isRunning, false},
        {"toolbar hidden", c.topPageToolbar->hidden(), true},
        {"toolbar title hidden", c.toolbarTitle->hidden(), true},
        {"loading indicator shown", !c.loadingIndicator->hidden(), true},
        {"selection empty", c.selectedElements.empty(), true},
        {"touches empty", c.currentTouches.empty(), true},
        {"clipboard empty", c.canvas->clipboardElements.empty(), true},
        {"page order empty", c.tempPageOrder.empty(), true},
        {"no palette yet", c.elementPalette == nullptr, true},
        {"no page strip yet", c.pageViewer == nullptr, true},
        {"no page control yet", c.projectPageControl == nullptr, true},
    };
    // The flag's name is added to the message because a bare true against false would not say
    // which row failed.
    for (const auto& f : flags) EXPECT_EQ(f.value, f.expected) << f.name;
    EXPECT_EQ(c.pinchScale, 0);
    EXPECT_EQ(c.pagesExported, 0);
    EXPECT_EQ(c.exportMethod, -1);
    EXPECT_EQ(c.switchToPage, 0);
    EXPECT_EQ(c.tempPageNumber, 0);
    EXPECT_EQ(c.pinchPercentageWidth, 0);
    EXPECT_EQ(c.pinchPercentageHeight, 0);
    EXPECT_EQ(c.lastQuickMenuPos, (ui::Point{0, 0}));
    EXPECT_EQ(c.toolbarTitle->text(), "Wiremark");
    EXPECT_EQ(c.toolbarTitle->textAlignment(), ui::TextAlignment::Center);
    // The device is landscape: the first layout placed the artwork for it.
    EXPECT_EQ(c.interfaceOrientation, 3);
    // The pictures deliberately reach past the 1024 by 768 screen: the pencil starts at x -46, and
    // the stencil ends at 752 + 583 = 1335 across and 312 + 515 = 827 down. The two logos share
    // the centre x 513, from 202 + 311 and 350 + 163.
    EXPECT_EQ(c.pencil->frame(), (ui::Rect{-46, 10, 269, 357}));
    EXPECT_EQ(c.stencil->frame(), (ui::Rect{752, 312, 583, 515}));
    EXPECT_EQ(c.wiremarkLogo->frame(), (ui::Rect{202, 180, 622, 196}));
    EXPECT_EQ(c.quorvelLogo->frame(), (ui::Rect{350, 392, 326, 59}));
    EXPECT_TRUE(c.pencil->image() && c.stencil->image() && c.wiremarkLogo->image() && c.quorvelLogo->image());

    // The 0.06 s has to fall between two timed steps, so a change to either delay in the
    // controller needs this number looked at again. The fade has barely begun by then, yet the
    // pencil's alpha is 0 below, because alpha() gives the end value of an animation as soon as it
    // is set.
    runFor(0.06);  // the deferred step has run; the restore has not
    EXPECT_TRUE(state().isRunning);
    // These three were null in the table above; the deferred step makes them. The ASSERT guards
    // the dereferences that follow.
    ASSERT_TRUE(c.elementPalette && c.pageViewer && c.projectPageControl);
    EXPECT_EQ(c.elementPalette->paletteView->superview(), c.view().get());
    // With x -170 and a width of 170 the strip ends exactly at the left screen edge, so it is out
    // of sight. Its height of 960 and the page control's width of 768 are portrait sizes even
    // though the device is landscape; the restore lays both out again, as RestoreTest checks with
    // 704 and 1024.
    EXPECT_EQ(c.pageViewer->pageViewerView->frame(), (ui::Rect{-170, 44, 170, 960}));
    EXPECT_EQ(c.projectPageControl->frame(), (ui::Rect{0, 900, 768, 50}));
    EXPECT_TRUE(c.projectPageControl->hidden());
    EXPECT_EQ(c.title, "Untitled 3/13/11 : Page Name");
    // The artwork fades over 1.5 s; the Riridu theme has no background picture.
    EXPECT_EQ(c.pencil->alpha(), 0);
    EXPECT_EQ(c.backgroundImgView->alpha(), 0);
}

// saved and savedPage go into the stored state; restored and page are what the running editor must
// show. They differ where a stored value cannot be used as it is.
struct RestoreCase {
    const char* name;
    AppViewState saved;
    int savedPage;
    AppViewState restored;
    int page;
};

class RestoreTest : public StartupTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, SavedModeAndPageComeBack) {
    const RestoreCase& k = GetParam();
    // The page count is left at its default of 3, so the valid page indices are 0 to 2. The
    // clamping case depends on this.
    saveTwoProjects(k.saved, k.savedPage);
    start();
    WiremarkViewController& c = vc();
    EXPECT_EQ(store().currentProject->name, "Beta");
    EXPECT_EQ(state().appViewState, k.restored);
    EXPECT_EQ(state().currentPage, k.page);
    ASSERT_TRUE(page() && page()->pageView);
    // Page names count from 1 and indices from 0, so saved index 2 must bring back "Page 3". This
    // checks the page really loaded, not just the number in the state.
    EXPECT_EQ(page()->name, "Page " + std::to_string(k.page + 1));
    EXPECT_EQ(page()->pageView->superview(), c.view().get());
    EXPECT_EQ(pageViewsOnScreen(), 1);
    EXPECT_TRUE(c.modes->hasRestoredMode);
    EXPECT_FALSE(c.modes->transitionInProgress);
    EXPECT_TRUE(c.doneStartAnimation);
    // The artwork is now hidden as well as faded, so it no longer lies over the editor as a
    // transparent view.
    EXPECT_TRUE(c.pencil->hidden() && c.quorvelLogo->hidden());
    EXPECT_FALSE(c.topPageToolbar->hidden());
    EXPECT_FALSE(c.toolbarTitle->hidden());
    EXPECT_EQ(ui::testing::visibleAlert(), nullptr);
    EXPECT_EQ(c.modalViewController(), nullptr);  // the splash was seen for this version
    if (k.restored == AppViewState::ProjectView) {
        // One toolbar button serves both modes and changes its title: it offers a new project here
        // and leads back to the projects in the page view.
        EXPECT_EQ(c.projectsButton->title(), "New Project");
        EXPECT_EQ(c.topPageToolbar->items().size(), 2u);
        EXPECT_FALSE(c.projectPageControl->hidden());
        EXPECT_EQ(c.projectPageControl->frame(), (ui::Rect{0, 653, 1024, 50}));
        // The control counts projects, not pages: 2 saved projects with Beta at index 1. Beta's
        // own 3 pages play no part in it.
        EXPECT_EQ(c.projectPageControl->numberOfPages(), 2);
        EXPECT_EQ(c.projectPageControl->currentPage(), 1);
        EXPECT_EQ(c.projectTitle->text(), "Beta");
        EXPECT_FALSE(c.projectDeleteButton->hidden());
        // The strip is 170 wide, so at x -240 its right edge is at -70, well clear of the screen.
        EXPECT_EQ(c.pageViewer->pageViewerView->frame().origin.x, -240);
        EXPECT_FALSE(page()->pageView->userInteractionEnabled);
        // The preview: 1338 x 968 in the landscape project view.
        const float s = 592.0f / 1006;
        // The scale is 592 / 1006, about 0.5885. FLOAT_EQ suits it because it is a single
        // division; the frame values below go through several roundings and get a tolerance of
        // 0.01.
        EXPECT_FLOAT_EQ(c.pinchScale, s);
        // 669 and 484 are half of the 1338 by 968 page, so the scaled page is centred on x 512 and
        // y 296 + 85 = 381. That gives an origin near (118.3, 96.2) and a width near 787.4.
        EXPECT_NEAR(page()->pageView->frame().origin.x, 512 - s * 669, 0.01);
        EXPECT_NEAR(page()->pageView->frame().origin.y, 296 - s * 484 + 85, 0.01);
        EXPECT_NEAR(page()->pageView->frame().size.width, s * 1338, 0.01);
    } else {
        EXPECT_EQ(c.projectsButton->title(), "Projects");
        EXPECT_EQ(c.toolbarTitle->text(), "Beta");
        // The page view carries the full set of 8 items, against 2 in the project view, so a
        // restore that forgot to swap the items for the mode fails here.
        EXPECT_EQ(c.topPageToolbar->items().size(), 8u);
        EXPECT_TRUE(c.projectPageControl->hidden());
        EXPECT_TRUE(c.projectDeleteButton->hidden());
        // Nothing has been copied in this run, so there is nothing to paste. The clipboard starts
        // empty, as the launch test checks.
        EXPECT_FALSE(c.editOptionsVC->pasteButton->enabled());
        EXPECT_TRUE(c.loadingIndicator->hidden());
        // Showing does not mean fully on screen: at x -24 the 170 wide strip ends at 146, with 24
        // points kept beyond the left edge. The height of 704 replaces the portrait 960 it was
        // made with.
        EXPECT_EQ(c.pageViewer->pageViewerView->frame(), (ui::Rect{-24, 44, 170, 704}));
        EXPECT_TRUE(c.pageViewer->isShowing);
        // On the 1024 wide screen this leaves 124 points for the palette at the right edge.
        EXPECT_EQ(c.elementPalette->paletteView->frame().origin.x, 900);
        EXPECT_TRUE(c.elementPalette->isShowing);
        // At the page's stored place and zoom.
        EXPECT_EQ(page()->pageView->frame(), (ui::Rect{10, 38, 1338 * 0.75f, 968 * 0.75f}));
        // The page takes touches only in the page view. In the project view the same PageView
        // serves as a preview and must not react, so the restore has to set this flag both ways.
        EXPECT_TRUE(page()->pageView->userInteractionEnabled);
    }
}

// The first two cases come back as saved. A saved presentation and the unknown mode 7 both open as
// the page view, and page 9 of a 3 page project becomes 2, the last index. Case names become part
// of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, RestoreTest,
    ::testing::Values(
        RestoreCase{"ProjectView", AppViewState::ProjectView, 2, AppViewState::ProjectView, 2},
        RestoreCase{"PageView", AppViewState::PageView, 1, AppViewState::PageView, 1},
        RestoreCase{"PresentationAsPageView", AppViewState::Presentation, 0, AppViewState::PageView, 0},
        RestoreCase{"UnknownModeAsPageView", appViewStateFromInt(7), 2, AppViewState::PageView, 2},
        RestoreCase{"PageBeyondTheProjectClamped", AppViewState::PageView, 9, AppViewState::PageView, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, StaleSavedIdOpensTheFirstProject) {
    saveTwoProjects(AppViewState::PageView);
    // The file is removed after the state was saved, so the state still names Beta at index 1.
    // With Alpha alone on disk, both the id and the index have to be put right, the index to 0.
    std::filesystem::remove(documentPath("Beta2.Wiremark"));
    start();
    EXPECT_EQ(store().currentProject->name, "Alpha");
    EXPECT_EQ(state().currentProjectId, "Alpha1.Wiremark");
    EXPECT_EQ(state().currentProjectIndex, 0);
    // A project that is simply gone is passed over silently, whereas one that exists but cannot be
    // read raises an alert, as the next test shows.
    EXPECT_EQ(alertTitles(), std::vector<std::string>{});
    EXPECT_EQ(pageViewsOnScreen(), 1);
}

TEST_F(StartupTest, UnreadableSavedProjectFallsBackToAnotherThatLoads) {
    saveTwoProjects(AppViewState::PageView);
    // The file keeps its name, so the saved id still matches an entry in the folder. The failure
    // then comes from loading it and not from looking it up.
    ASSERT_TRUE(ui::Files::writeAtomically(documentPath("Beta2.Wiremark"), std::string("garbage")));
    start();
    EXPECT_EQ(store().currentProject->name, "Alpha");
    EXPECT_EQ(state().currentProjectId, "Alpha1.Wiremark");
    // The whole list is compared, so the alert must appear exactly once and the fallback to Alpha
    // must add none of its own.
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Error Loading Project"});
    ASSERT_TRUE(page() && page()->pageView);
    EXPECT_EQ(pageViewsOnScreen(), 1);
}

TEST_F(StartupTest, SavesCutShortInAnEarlierRunAreClearedAway) {
    saveTwoProjects(AppViewState::PageView);
    // What saves killed half way leave: a whole copy of a project and a part of one.
    const auto beta = ui::Files::readFile(documentPath("Beta2.Wiremark"));
    ASSERT_TRUE(beta);
    // The names share the prefix .wm-write- and lie in three places: two in the documents folder,
    // one in the temporary folder and one in the home folder. The cleaning has to cover all three.
    const std::vector<std::string> leftovers = {
        documentPath(".wm-write-Q1w2E3"), documentPath(".wm-write-000000"),
        ui::AppFolders::temporary() + "/.wm-write-mail42", home() + "/.wm-write-dflt01"};
    // A complete and readable project under a leftover name must go too. The name decides, not
    // whether the content could be loaded.
    ASSERT_TRUE(ui::Files::writeAtomically(leftovers[0], *beta));
    ASSERT_TRUE(ui::Files::writeAtomically(leftovers[1],
                                           std::vector<std::uint8_t>(beta->begin(), beta->begin() + 40)));
    ASSERT_TRUE(ui::Files::writeAtomically(leftovers[2], std::string("half a mail")));
    // These eight characters are the header that opens a binary property list, so this is such a
    // file cut off before any content.
    ASSERT_TRUE(ui::Files::writeAtomically(leftovers[3], std::string("bplist00")));
    start();
    for (const auto& path : leftovers) EXPECT_FALSE(ui::Files::fileExists(path)) << path;
    // The list shows that the cleaning stopped at the leftovers: both real projects remain, and
    // the whole copy of Beta was not taken in as a third one.
    EXPECT_EQ(ui::Files::listDirectory(documents(), ".Wiremark"),
              (std::vector<std::string>{"Alpha1.Wiremark", "Beta2.Wiremark"}));
    EXPECT_EQ(store().currentProject->name, "Beta");
    EXPECT_EQ(alertTitles(), std::vector<std::string>{});
}

TEST_F(StartupTest, HostileDefaultsAndSettingsFilesDoNotBlockTheStart) {
    saveTwoProjects(AppViewState::PageView);
    // Arrays that each hold the next one twice: 2^27 values from under 200 bytes.
    const std::vector<std::uint8_t> chain = doublingChainFile(27);
    // This replaces the defaults file that saveTwoProjects has just written, so the order matters.
    // Written the other way round, the saved state would overwrite the hostile file and the test
    // would prove nothing.
    const std::string defaults = home() + "/Defaults.plist";
    ASSERT_TRUE(ui::Files::writeAtomically(defaults, chain));
    const std::string config = home() + "/config";
    ASSERT_TRUE(ui::Files::createFolders(config + "/wiremark"));
    ASSERT_TRUE(ui::Files::writeAtomically(config + "/wiremark/settings.plist", chain));
    // The variable must be set before the reset, so that the settings read after it come from this
    // folder and not from the one in use until now.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ui::Settings::reset();
    start();
    // The environment belongs to the whole process, so a value left behind would send later tests
    // to this folder.
    unsetenv("XDG_CONFIG_HOME");
    // The saved state is gone with the file, so the editor starts afresh on a project it has.
    ASSERT_TRUE(store().currentProject);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{});
    // The bad file is set aside under a new name with its bytes unchanged, not deleted. The
    // comparison covers the full content.
    EXPECT_EQ(ui::Files::readFile(defaults + ".unreadable"), chain);
    // A settings file that cannot be read acts like one without entries: the lookup gives no value
    // instead of failing.
    EXPECT_EQ(ui::Settings::value("supportEmail"), std::nullopt);
}

TEST_F(StartupTest, FirstStartShowsTheSplashOnceForTheVersion) {
    // No state was saved for this test, so there is no record of a version whose splash was seen.
    // The other tests store "v1.3" beforehand to keep the splash away.
    start();
    ASSERT_NE(vc().modalViewController(), nullptr);
    EXPECT_EQ(state().hasSeenSplashForVersion, "v1.3");
    // The quit and relaunch show that the mark is stored and read back; checking within one run
    // would only prove that it is held in memory.
    quitCleanly();
    relaunch();
    EXPECT_EQ(vc().modalViewController(), nullptr);
}

// The first two flags describe how the earlier run ended and how the next one is launched. The
// rest are the expected outcome, with didCrashDuringRun being the flag's value once the new run is
// up.
struct CrashCase {
    const char* name;
    bool previousRunKilled;
    bool launchWithFile;
    bool crashAlert;
    const char* currentName;  // nullptr: a new blank project
    bool didCrashDuringRun;
};

class CrashFlagTest : public StartupTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashFlagTest, HowThePreviousRunEndedDecidesTheProject) {
    const CrashCase& k = GetParam();
    saveTwoProjects(AppViewState::PageView);
    start();
    EXPECT_TRUE(state().didCrash);  // set at every launch without a file
    // When this is skipped, relaunch() follows a run that never got to clear its flag, which is
    // how a killed run looks to the next launch.
    if (!k.previousRunKilled) quitCleanly();
    // The file is written in every case but passed on only in some. It lies outside the documents
    // folder, so it does not count as a project unless it is opened.
    const std::string file = writeProjectFile(home() + "/incoming/Mail.Wiremark", "Received");
    relaunch(k.launchWithFile ? std::optional<std::string>(file) : std::nullopt);

    const bool alerted = std::find(alertTitles().begin(), alertTitles().end(),
                                   "Wiremark did not close properly") != alertTitles().end();
    EXPECT_EQ(alerted, k.crashAlert);
    if (k.currentName) {
        EXPECT_EQ(store().currentProject->name, k.currentName);
    } else {
        EXPECT_EQ(store().currentProject->name, "Untitled 3/13/11");
        // Alpha, Beta and the new blank project make 3. After a crash the saved projects are kept
        // and merely not reopened.
        EXPECT_EQ(store().projectIds.size(), 3u);
    }
    EXPECT_EQ(state().didCrash, k.didCrashDuringRun);
    EXPECT_EQ(pageViewsOnScreen(), 1);
    EXPECT_EQ(state().appViewState, AppViewState::PageView);
}

// In KilledRun the flag set by the first launch is still true, so the alert shows and a blank
// project opens. In KilledRunThenFile the alert shows as well, but the received project wins over
// the blank one.
INSTANTIATE_TEST_SUITE_P(
    Runs, CrashFlagTest,
    ::testing::Values(CrashCase{"CleanExit", false, false, false, "Beta", true},
                      CrashCase{"KilledRun", true, false, true, nullptr, true},
                      // An import leaves the flag as the last run left it.
                      CrashCase{"CleanExitThenFile", false, true, false, "Received", false},
                      CrashCase{"KilledRunThenFile", true, true, true, "Received", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, KilledRunAfterAFileLaunchIsNotNoticed) {
    saveTwoProjects(AppViewState::PageView);
    start();
    quitCleanly();
    // The clean quit left the flag false and a launch with a file does not set it, so it is still
    // false when this run is killed. The next launch therefore has nothing to notice.
    relaunch(writeProjectFile(home() + "/incoming/Mail.Wiremark", "Received"));
    relaunch();  // the run with the file was killed
    EXPECT_EQ(alertTitles(), std::vector<std::string>{});
    // Nothing saved the state in that run: the project current before it comes back.
    EXPECT_EQ(store().currentProject->name, "Beta");
}

TEST_F(StartupTest, AnalyticsSessionAndRatingNoticesWithoutTheKeyInTheLog) {
    std::vector<std::string> logged;
    // The sink holds a reference to the local list, so it must be taken out again before the test
    // returns, or a later log line would write to a destroyed vector.
    ui::setLogSink([&](const std::string& line) { logged.push_back(line); });
    ui::Analytics::startSession("");
    start();
    EXPECT_TRUE(ui::Analytics::isRecording());
    auto& defaults = ui::UserDefaults::standard();
    // A cold start notifies twice: the activation and the deferred launch step.
    EXPECT_EQ(defaults.integerForKey(ui::RatePrompt::kUseCountKey), 2);
    EXPECT_EQ(ui::RatePrompt::shared().appName, "Wiremark");
    EXPECT_EQ(ui::RatePrompt::shared().appVersion, "1.3");
    app().resignActive();
    app().becomeActive();
    // Coming back to the front adds one use, from 2 to 3. The second notice of a cold start
    // belongs to the launch step, which does not run again here.
    EXPECT_EQ(defaults.integerForKey(ui::RatePrompt::kUseCountKey), 3);
    // The flag is true after a start, so the pass through the inactive state has cleared it.
    EXPECT_FALSE(state().didCrash);  // becoming active again does not set the flag
    ui::setLogSink({});
    for (const auto& line : logged) EXPECT_EQ(line.find(kDummyAnalyticsKey), std::string::npos) << line;
    // This keeps the loop above honest: with an empty log it would pass without checking anything.
    // rfind with position 0 tests whether a line starts with the text.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                            [](const auto& l) { return l.rfind("currentProjectId: ", 0) == 0; }));

    // Without a key the session records nothing.
    unsetenv("WIREMARK_ANALYTICS_KEY");
    // The reset makes the settings forget what they read earlier, so the removed variable takes
    // effect. The session is set up again on becoming active, which is why recording can stop
    // without a relaunch.
    ui::Settings::reset();
    app().resignActive();
    app().becomeActive();
    EXPECT_FALSE(ui::Analytics::isRecording());
}

TEST_F(StartupTest, WindowShowsTheToolbarAndTheThemeBackground) {
    for (int theme : {0, 1}) {
        SCOPED_TRACE(theme);
        // The second round starts while the first editor is still running, so that run has to end
        // before its documents are deleted.
        if (theme == 1) endRun();
        std::filesystem::remove_all(documents());
        ui::AppFolders::reset();
        saveTwoProjects(AppViewState::ProjectView);
        saveStateForNextRun([&](StateManager& s) { s.themeIndex = theme; });
        start();
        runFor(1.0);  // the artwork has faded
        ui::ImagePtr shot = window()->renderToImage();
        ASSERT_TRUE(shot);
        // The panels start at y 44, so y 22 is the middle of the bar. The point (40, 400) lies
        // left of the preview, whose edge is near x 118, and the page strip is off screen in this
        // mode, so only the backdrop is there.
        const ui::Color bar = shot->pixelAt(300, 22);
        const ui::Color backdrop = shot->pixelAt(40, 400);
        // The toolbar: a light blue-grey bar across the top.
        EXPECT_GT(bar.b, bar.r);
        EXPECT_GT(bar.b, 0.4f);
        // The same blue near the right end shows that the bar spans the full width.
        EXPECT_NEAR(shot->pixelAt(1000, 22).b, bar.b, 0.02);
        if (theme == 0) {
            // No background picture: the backdrop colour.
            EXPECT_NEAR(backdrop.r, 0.29f, 0.02);
            EXPECT_NEAR(backdrop.g, 0.27f, 0.02);
            EXPECT_NEAR(backdrop.b, 0.25f, 0.02);
        } else {
            // The Classic metal, darker and bluer than the bar.
            EXPECT_GT(backdrop.b, backdrop.r);
            EXPECT_LT(backdrop.b, bar.b);
            EXPECT_EQ(vc().backgroundImgView->alpha(), 1);
            EXPECT_EQ(vc().backgroundImgView->image(), ui::Image::named("wood_768x1024.png"));
        }
        // The preview of the current page: its cream canvas in the middle.
        const ui::Color canvas = shot->pixelAt(512, 380);
        // The preview is centred on (512, 381), so the point read above falls on the page canvas
        // under both themes.
        EXPECT_GT(canvas.r, 0.8f);
        EXPECT_GT(canvas.g, 0.8f);
    }
}

}  // namespace
}  // namespace wm::testing
