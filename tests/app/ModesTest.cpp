// The changes between the project view, the page editor and presentation, each a Start and a
// Finish a quarter of a second later, done as a person does them; the guard that refuses a
// second command in between; the spinner stopped at the end of every start.

#include <functional>

#include "canvas/PageView.h"
#include "model/HistoryManager.h"
#include "panels/ElementPalette.h"
#include "panels/HelpViewController.h"
#include "panels/PageViewerPanel.h"
#include "platform/testing/TouchDriver.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/views/Toolbar.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {
namespace {

class ModesTest : public AppFixture {
  public:
    // One saved project of two pages, opened in the given mode with the splash already seen.
    void startIn(AppViewState mode) {
        writeProjectFile(documentPath("Plan1.Wiremark"), "Plan", 2);
        saveStateForNextRun([&](StateManager& s) {
            s.currentProjectId = "Plan1.Wiremark";
            s.currentProjectIndex = 0;
            s.appViewState = mode == AppViewState::Presentation ? AppViewState::PageView : mode;
            s.hasSeenSplashForVersion = kAppVersion;
            s.hasDoneFileMgmt = true;
        });
        start();
        if (mode == AppViewState::Presentation) {
            tapItem(vc().presentationModeButton);
            runFor(0.3);
        }
        ASSERT_EQ(state().appViewState, mode);
    }

    void tapItem(const std::shared_ptr<ui::BarButtonItem>& item) {
        window()->layoutIfNeeded();
        ASSERT_TRUE(item->view());
        tapView(*item->view());
    }

    void tapPreview() {
        const ui::Rect f = page()->pageView->frame();
        touches().tap({f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2});
    }
};

struct ModeCase {
    const char* name;
    AppViewState from;
    std::function<void(ModesTest&)> command;
    AppViewState betweenStartAndFinish;
    AppViewState to;
    size_t toolbarItems;  // 0: the toolbar is hidden
    const char* projectsTitle;
    bool projectControlsShown;
    bool pageTouchesOn;
};

class ModeChangeTest : public ModesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChangeTest, StartsAtOnceAndFinishesAQuarterSecondLater) {
    const ModeCase& c = GetParam();
    startIn(c.from);
    c.command(*this);
    runFor(0.1);
    EXPECT_TRUE(vc().modes->transitionInProgress);
    EXPECT_EQ(state().appViewState, c.betweenStartAndFinish);
    runFor(0.2);
    EXPECT_FALSE(vc().modes->transitionInProgress);
    EXPECT_EQ(state().appViewState, c.to);
    EXPECT_EQ(vc().topPageToolbar->hidden(), c.toolbarItems == 0);
    if (c.toolbarItems) {
        EXPECT_EQ(vc().topPageToolbar->items().size(), c.toolbarItems);
    }
    EXPECT_EQ(vc().projectsButton->title(), c.projectsTitle);
    EXPECT_EQ(!vc().projectTitle->hidden(), c.projectControlsShown);
    EXPECT_EQ(!vc().projectAddNewButton->hidden(), c.projectControlsShown);
    EXPECT_EQ(page()->pageView->userInteractionEnabled, c.pageTouchesOn);
    EXPECT_FALSE(vc().loadingIndicator->isAnimating());
    // One page view on screen, whatever the way.
    EXPECT_EQ(page()->pageView->superview(), vc().view().get());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeChangeTest,
    ::testing::Values(
        ModeCase{"ProjectViewToPageView", AppViewState::ProjectView, [](ModesTest& t) { t.tapPreview(); },
                 AppViewState::PageView, AppViewState::PageView, 8, "Projects", false, true},
        ModeCase{"PageViewToProjectView", AppViewState::PageView,
                 [](ModesTest& t) { t.vc().projectViewSelected(); }, AppViewState::ProjectView,
                 AppViewState::ProjectView, 2, "New Project", true, false},
        ModeCase{"PageViewToPresentation", AppViewState::PageView,
                 [](ModesTest& t) { t.tapItem(t.vc().presentationModeButton); }, AppViewState::PageView,
                 AppViewState::Presentation, 0, "Projects", false, true},
        ModeCase{"PresentationToPageView", AppViewState::Presentation,
                 [](ModesTest& t) {
                     t.touches().doubleTap({500, 400});
                 },
                 AppViewState::Presentation, AppViewState::PageView, 8, "Projects", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The quick help opens by itself on the first visit to a page after installation, and never
// again, in this run or the next.
TEST_F(ModesTest, TheQuickHelpOpensByItselfOnlyOnTheFirstVisitToAPage) {
    startIn(AppViewState::ProjectView);
    ASSERT_FALSE(state().hasSeenHelp);
    const auto helpShown = [this] {
        return std::dynamic_pointer_cast<HelpViewController>(vc().modalViewController()) != nullptr;
    };
    tapPreview();
    runFor(0.6);
    ASSERT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_TRUE(helpShown());
    EXPECT_TRUE(state().hasSeenHelp);
    tapView(*vc().modalViewController()->view());
    runFor(0.6);
    EXPECT_EQ(vc().modalViewController(), nullptr);

    vc().projectViewSelected();
    runFor(0.6);
    tapPreview();
    runFor(0.6);
    ASSERT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_FALSE(helpShown());

    vc().projectViewSelected();
    runFor(0.6);
    quitCleanly();
    relaunch();
    ASSERT_EQ(state().appViewState, AppViewState::ProjectView);
    tapPreview();
    runFor(0.6);
    ASSERT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_FALSE(helpShown());
}

TEST_F(ModesTest, SecondCommandBetweenStartAndFinishIsRefused) {
    startIn(AppViewState::ProjectView);
    tapPreview();
    tapPreview();  // a quick second tap lands on the page sliding into the editor
    runFor(0.1);
    vc().projectViewSelected();
    vc().presentationModeButtonClick();
    runFor(0.3);
    EXPECT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_FALSE(vc().modes->transitionInProgress);
    EXPECT_EQ(vc().topPageToolbar->items().size(), 8u);
    // A Finish that ran twice would slide the strip in again after the test's own step.
    vc().projectViewSelected();
    vc().projectViewSelected();
    runFor(0.3);
    EXPECT_EQ(state().appViewState, AppViewState::ProjectView);
    EXPECT_TRUE(vc().pageViewer->pageViewerView->frame().origin.x < 0);
}

TEST_F(ModesTest, LeavingThePageEditorRefreshesTheThumbnailBeforeItSaves) {
    startIn(AppViewState::PageView);
    // A page whose thumbnail is out of date, as after an edit that has not refreshed it yet.
    page()->thumbnail = nullptr;
    page()->hasThumbnail = false;
    vc().projectViewSelected();
    runFor(0.3);
    // The thumbnail in the file is the one made on the way out, not an older one.
    auto saved = ProjectArchive::readProjectFile(documentPath("Plan1.Wiremark"), ProjectArchive::kRootKey);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->pages.front()->hasThumbnail);
    EXPECT_TRUE(saved->pages.front()->thumbnail);
    EXPECT_FALSE(vc().undoButton->enabled());
}

TEST_F(ModesTest, PresentingAProjectWithoutPagesIsRefusedWithTheAlert) {
    startIn(AppViewState::PageView);
    store().currentProject->pages.front()->pageView->removeFromSuperview();
    store().currentProject->pages.front()->destroyPageView();
    store().currentProject->pages.clear();
    tapItem(vc().presentationModeButton);
    runFor(0.3);
    EXPECT_EQ(raisedAlerts().back(),
              (ModelAlert{"Presentation Mode", "There are no pages to present.", "OK"}));
    EXPECT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_FALSE(vc().topPageToolbar->hidden());
}

TEST_F(ModesTest, TheSpinnerStopsAtTheEndOfEveryStart) {
    for (const AppViewState saved : {AppViewState::ProjectView, AppViewState::PageView}) {
        SCOPED_TRACE(static_cast<int>(saved));
        saveStateForNextRun([&](StateManager& s) {
            s.appViewState = saved;
            s.hasSeenSplashForVersion = kAppVersion;
        });
        relaunch();
        EXPECT_TRUE(vc().loadingIndicator->hidden());
        EXPECT_FALSE(vc().loadingIndicator->isAnimating());
        quitCleanly();
    }
}

}  // namespace
}  // namespace wm::testing
