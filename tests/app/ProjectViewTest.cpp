// The project view as a person uses it: the carousel, new, clone, retitle, delete and send, with
// the project files checked after each command, and the project list of the page editor.

#include <algorithm>
#include <fstream>
#include <sstream>

#include "canvas/PageView.h"
#include "panels/ProjectListViewController.h"
#include "platform/services/MailAttachment.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/testing/TouchDriver.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/views/PopoverController.h"
#include "platform/views/TableView.h"
#include "platform/views/TextField.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {
namespace {

class ProjectViewTest : public AppFixture {
  public:
    // Saved projects named by `names`, the first current, opened in the project view.
    void startWith(const std::vector<std::string>& names, AppViewState mode = AppViewState::ProjectView) {
        for (size_t i = 0; i < names.size(); ++i) writeProjectFile(documentPath(idOf(names[i], i)), names[i]);
        saveStateForNextRun([&](StateManager& s) {
            s.currentProjectId = idOf(names.front(), 0);
            s.currentProjectIndex = 0;
            s.appViewState = mode;
            s.hasSeenSplashForVersion = kAppVersion;
            s.hasDoneFileMgmt = true;
        });
        start();
        ASSERT_EQ(state().appViewState, mode);
        ASSERT_EQ(store().currentProject->name, names.front());
    }

    static std::string idOf(std::string name, size_t index) {
        std::replace(name.begin(), name.end(), '/', '_');
        return name + std::to_string(index + 1) + ".Wiremark";
    }

    // The project files in the Documents folder, by the names they hold, sorted.
    std::vector<std::string> namesOnDisk() const {
        std::vector<std::string> names;
        for (const auto& id : ui::Files::listDirectory(documents(), ".Wiremark")) {
            auto project = ProjectArchive::readProjectFile(documentPath(id), ProjectArchive::kRootKey);
            EXPECT_TRUE(project) << id;
            if (!project) continue;
            EXPECT_EQ(project->projectId, id);  // each file's stored id is its own name
            names.push_back(project->name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string shownName() const { return vc().projectTitle->text(); }

    void tapButton(const std::shared_ptr<ui::Button>& button) {
        tapView(*button);
        runFor(0.1);
    }
    // Answers the alert on screen with the button of this title.
    void answer(const std::string& title) {
        auto alert = ui::testing::visibleAlert();
        ASSERT_TRUE(alert);
        for (int i = 0; i < alert->numberOfButtons(); ++i) {
            if (alert->buttonTitleAtIndex(i) == title) {
                ASSERT_TRUE(ui::testing::answerAlert(i));
                return;
            }
        }
        FAIL() << "no button " << title;
    }
    void slideSettles() { runFor(0.6); }
};

TEST_F(ProjectViewTest, NewCloneRetitleAndDeleteWithTheFilesAfterEach) {
    seconds = 1300000000;
    startWith({"Alpha"});

    tapButton(vc().projectAddNewButton);
    slideSettles();
    const std::string untitled = store().getNewProjectTitle();
    EXPECT_EQ(shownName(), untitled);
    EXPECT_EQ(state().currentProjectIndex, 1);
    EXPECT_EQ(vc().projectPageControl->numberOfPages(), 2);
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"Alpha", untitled}));

    // Clone at once, in the same second: the clone gets an id of its own.
    tapButton(vc().projectDuplicateButton);
    answer("Yes");
    slideSettles();
    EXPECT_EQ(shownName(), untitled + " (copy)");
    EXPECT_EQ(store().projectIds.size(), 3u);
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"Alpha", untitled, untitled + " (copy)"}));

    // Retitle by a tap on the title, typing, and Return.
    touches().tap({512, 80});
    ASSERT_FALSE(vc().projectTitleTxt->hidden());
    typeText(std::string(40, '\b') + "Plan/A\n");
    EXPECT_EQ(shownName(), "Plan/A");
    EXPECT_EQ(store().currentProject->projectId, "Plan_A_1300000000.Wiremark");
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"Alpha", "Plan/A", untitled}));

    tapButton(vc().projectDeleteButton);
    answer("Cancel");
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"Alpha", "Plan/A", untitled}));
    tapButton(vc().projectDeleteButton);
    answer("Delete");
    slideSettles();
    // The last of three went: the one before it slid in from the left.
    EXPECT_EQ(shownName(), untitled);
    EXPECT_EQ(state().currentProjectIndex, 1);
    EXPECT_EQ(vc().projectPageControl->numberOfPages(), 2);
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"Alpha", untitled}));
    EXPECT_FALSE(vc().modes->transitionInProgress);
}

TEST_F(ProjectViewTest, DeletedProjectStaysGoneWhenTheEditorResignsDuringTheAnimation) {
    startWith({"Alpha", "Beta", "Gamma"});
    tapButton(vc().projectDeleteButton);
    answer("Delete");
    app().resignActive();  // the shrink is still running
    app().becomeActive();
    slideSettles();
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"Beta", "Gamma"}));
    // The first went: the former second slid in from the right and stands at index 0.
    EXPECT_EQ(shownName(), "Beta");
    EXPECT_EQ(state().currentProjectIndex, 0);
    EXPECT_EQ(state().currentProjectId, "Beta2.Wiremark");
}

TEST_F(ProjectViewTest, DeletingTheOnlyProjectLeavesABlankOneShown) {
    startWith({"Alpha"});
    tapButton(vc().projectDeleteButton);
    answer("Delete");
    slideSettles();
    ASSERT_TRUE(store().currentProject);
    const std::string blank = store().getNewProjectTitle();
    EXPECT_EQ(namesOnDisk(), std::vector<std::string>{blank});
    EXPECT_EQ(store().projectIds, std::vector<std::string>{store().currentProject->projectId});
    EXPECT_EQ(state().currentProjectIndex, 0);
    EXPECT_EQ(shownName(), blank);
    ASSERT_TRUE(page() && page()->pageView);
    EXPECT_EQ(page()->pageView->superview(), vc().view().get());
    // Its preview opens the page editor.
    const ui::Rect f = page()->pageView->frame();
    touches().tap({f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2});
    runFor(0.4);
    EXPECT_EQ(state().appViewState, AppViewState::PageView);
}

TEST_F(ProjectViewTest, TitleBeingTypedGoesToItsOwnProjectBeforeASwitch) {
    struct Case {
        const char* name;
        std::function<void(ProjectViewTest&)> next;
    };
    const std::vector<Case> cases = {
        {"NewButton", [](ProjectViewTest& t) { t.tapButton(t.vc().projectAddNewButton); }},
        {"SwipeLeft",
         [](ProjectViewTest& t) {
             t.touches().drag({700, 400}, {200, 400}, 5);
         }},
        {"CloneAnswered",
         [](ProjectViewTest& t) {
             t.tapButton(t.vc().projectDuplicateButton);
             t.answer("Yes");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (delegate) quitCleanly();
        endRun();
        std::filesystem::remove_all(documents());
        startWith({"Alpha", "Beta"});
        touches().tap({512, 80});
        typeText(std::string(10, '\b') + "Renamed");
        c.next(*this);
        slideSettles();
        EXPECT_EQ(store().projectIds.size(), std::string(c.name) == "SwipeLeft" ? 2u : 3u);
        const auto names = namesOnDisk();
        EXPECT_NE(std::find(names.begin(), names.end(), "Renamed"), names.end());
        EXPECT_EQ(std::find(names.begin(), names.end(), "Alpha"), names.end());
        EXPECT_TRUE(vc().projectTitleTxt->hidden());
        EXPECT_EQ(shownName(), store().currentProject->name);
    }
}

TEST_F(ProjectViewTest, EdgesSwitchOrBounceAndTheDotsFollow) {
    startWith({"Alpha", "Beta"});
    const float restX = page()->pageView->frame().origin.x;
    touches().tap({50, 400});  // first project: a bounce to the right and back
    runFor(0.1);
    EXPECT_GT(page()->pageView->frame().origin.x, restX + 50);
    runFor(0.5);
    EXPECT_FLOAT_EQ(page()->pageView->frame().origin.x, restX);
    EXPECT_EQ(shownName(), "Alpha");

    touches().tap({980, 400});
    slideSettles();
    EXPECT_EQ(shownName(), "Beta");
    EXPECT_EQ(vc().projectPageControl->currentPage(), 1);
    touches().tap({980, 400});  // the last: a bounce, no switch
    slideSettles();
    EXPECT_EQ(shownName(), "Beta");
    touches().drag({300, 400}, {800, 400}, 5);  // a swipe right: back to the first
    slideSettles();
    EXPECT_EQ(shownName(), "Alpha");
    EXPECT_EQ(state().currentProjectIndex, 0);
    // Only the shown project has a page view on screen.
    int pageViews = 0;
    for (const auto& v : vc().view()->subviews()) pageViews += dynamic_cast<PageView*>(v.get()) != nullptr;
    EXPECT_EQ(pageViews, 1);
}

TEST_F(ProjectViewTest, ProjectListSwitchesProjectsInThePageEditor) {
    startWith({"Alpha", "Beta"}, AppViewState::PageView);
    window()->layoutIfNeeded();
    tapView(*vc().projectsButton->view());
    runFor(0.3);
    ASSERT_TRUE(vc().projectListPopover->isPopoverVisible());
    auto table = vc().projectListVC->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 4);
    // Ids of at most 19 characters are shown whole.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->textLabel()->text(), "Beta2.Wiremark");
    EXPECT_EQ(vc().projectListPopover->popoverContentSize(), (ui::Size{300, 150}));

    tapView(*table->cellForRowAtIndexPath({0, 3}));
    runFor(0.3);
    EXPECT_FALSE(vc().projectListPopover->isPopoverVisible());
    EXPECT_EQ(store().currentProject->name, "Beta");
    EXPECT_EQ(state().currentProjectId, "Beta2.Wiremark");
    EXPECT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_TRUE(page()->pageView->userInteractionEnabled);
    EXPECT_EQ(page()->pageView->superview(), vc().view().get());

    // Row 0 leaves for the project view.
    tapView(*vc().projectsButton->view());
    runFor(0.3);
    tapView(*table->cellForRowAtIndexPath({0, 0}));
    runFor(0.4);
    EXPECT_EQ(state().appViewState, AppViewState::ProjectView);
    EXPECT_EQ(shownName(), "Beta");
}

TEST_F(ProjectViewTest, ListRowTitlesAreCutFromTheIds) {
    struct Case {
        const char* id;
        const char* title;
    };
    for (const Case& c :
         {Case{"Plan_A1300000000.Wiremark", "Plan_A"}, Case{"Roadmap_1300000000.Wiremark", "Roadmap"},
          Case{"abc.Wiremark", "abc.Wiremark"}, Case{"_1300000000.Wiremark", ""}}) {
        EXPECT_EQ(ProjectListViewController::rowTitleForProjectId(c.id), c.title) << c.id;
    }
}

TEST_F(ProjectViewTest, SendMailsTheProjectFileUnderItsSafeName) {
    startWith({"Plan/A"});
    tapButton(vc().projectSendEmailButton);
    auto sheet = std::dynamic_pointer_cast<ui::MailComposeViewController>(vc().modalViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->subject(), "Wiremark Project File \"Plan/A\"");
    ASSERT_EQ(sheet->attachments().size(), 1u);
    EXPECT_EQ(sheet->attachments()[0].mimeType, "application/octet-stream");
    EXPECT_EQ(sheet->attachments()[0].fileName, "Plan_A.Wiremark");
    // The attachment is the project's own file as it stands on disk.
    const auto file =
        ui::Files::readFile(documentPath(store().currentProject->projectId), ProjectArchive::kMaxFileBytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(sheet->attachments()[0].data, *file);
}

}  // namespace
}  // namespace wm::testing
