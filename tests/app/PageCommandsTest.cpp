// The page commands as a person gives them on the page strip: add, switch, duplicate, delete and
// reorder, with the page links renumbered (in groups too), the strip laid out again and the
// project file as each command leaves it and as the next save point writes it; the page limit
// on both paths, the delete alert's answers, and the old page's thumbnail saved fresh.

#include <functional>
#include <string>

#include "canvas/PageView.h"
#include "model/HistoryManager.h"
#include "panels/ToolsViewController.h"
#include "platform/services/Analytics.h"
#include "platform/views/ActivityIndicator.h"
#include "tests/app/PageStripFixture.h"

namespace wm::testing {
namespace {

class PageCommandsTest : public PageStripFixture {
  protected:
    std::string analytics() const {
        auto data = ui::Files::readFile(ui::Analytics::logPath());
        return data ? std::string(data->begin(), data->end()) : std::string();
    }
};

constexpr const char* kStart = "A B(1,2,3,4,[3]) C D";

TEST_F(PageCommandsTest, EachCommandOnTheStripLeavesPagesLinksStripAndFile) {
    struct Case {
        const char* what;
        std::function<void(PageCommandsTest&)> act;
        const char* shown;    // pages after the command, the current one starred
        const char* fileNow;  // the project file right after it
    };
    const Case cases[] = {
        {"add a page", [](PageCommandsTest& t) { t.tapAddPage(); }, "A B(1,2,3,4,[3]) C D *Page Name",
         "A B(1,2,3,4,[3]) C D Page Name"},
        {"switch to the third page", [](PageCommandsTest& t) { t.tapThumbnail(2); }, "A B(1,2,3,4,[3]) *C D",
         kStart},
        {"duplicate the second page",
         [](PageCommandsTest& t) {
             t.tapThumbnail(1);
             t.choosePageMenu("Duplicate");
         },
         "A B(1,2,3,4,[3]) C D *Page Name(1,2,3,4,[3])", "A B(1,2,3,4,[3]) C D Page Name(1,2,3,4,[3])"},
        // A deletion is saved at the next save point: the switch before it saved the old pages.
        {"delete the first page", [](PageCommandsTest& t) { t.deleteCurrentPage(); }, "*B(0,1,2,3,[2]) C D",
         kStart},
        {"delete a middle page",
         [](PageCommandsTest& t) {
             t.tapThumbnail(2);
             t.deleteCurrentPage();
         },
         "A B(1,2,0,3,[0]) *D", kStart},
        {"delete the last page",
         [](PageCommandsTest& t) {
             t.tapThumbnail(3);
             t.deleteCurrentPage();
         },
         "A B(1,2,3,0,[3]) *C", kStart},
        // So is a reorder.
        {"drag the first page to the third place", [](PageCommandsTest& t) { t.dragThumbnail(0, 170); },
         "B(3,1,2,4,[2]) C *A D", kStart},
        {"drag the last page to the top", [](PageCommandsTest& t) { t.dragThumbnail(3, -255); },
         "D *A B(2,3,4,1,[4]) C", kStart},
        {"drag the second page down one place", [](PageCommandsTest& t) { t.dragThumbnail(1, 90); },
         "*A C B(1,3,2,4,[2]) D", kStart},
        {"drag the first page up", [](PageCommandsTest& t) { t.dragThumbnail(0, -100); },
         "*A B(1,2,3,4,[3]) C D", kStart},
        {"drag the last page down", [](PageCommandsTest& t) { t.dragThumbnail(3, 100); },
         "*A B(1,2,3,4,[3]) C D", kStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ASSERT_EQ(shown(), std::string("*") + kStart);
        c.act(*this);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(inFile(), c.fileNow);
        expectStripInOrder();

        // The current page alone has its view, on screen where it belongs.
        for (const auto& page : store().currentProject->pages) {
            if (page == this->page()) {
                ASSERT_TRUE(page->pageView);
                EXPECT_EQ(page->pageView->superview(), vc().view().get());
                EXPECT_EQ(page->pageView->frame().origin, page->position);
            } else {
                EXPECT_FALSE(page->pageView);
            }
        }
        EXPECT_TRUE(vc().loadingIndicator->hidden());

        app().resignActive();
        std::string expected = c.shown;
        expected.erase(expected.find('*'), 1);
        EXPECT_EQ(inFile(), expected);
        EXPECT_EQ(store().currentProject->pages.size(), saved()->pages.size());
    }
}

TEST_F(PageCommandsTest, AddingLogsThePageCountAndCollapsesTheStrip) {
    tapAddPage();
    EXPECT_NE(analytics().find("\"Add Page\""), std::string::npos) << analytics();
    EXPECT_NE(analytics().find("\"Page #\":\"5\""), std::string::npos) << analytics();
    EXPECT_FALSE(strip().isShowing);
    EXPECT_EQ(strip().pageViewerView->frame().origin.x, PageViewerPanel::kClosedX);
    // The new page's history starts empty.
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
}

class FullProjectTest : public PageCommandsTest {
  protected:
    int pageCount() const override { return Project::kMaximumPages; }
};

TEST_F(FullProjectTest, TwentyPagesRefuseBothAddAndDuplicateEachWithItsOwnMessage) {
    struct Case {
        const char* what;
        std::function<void(FullProjectTest&)> act;
        const char* message;
        bool logsLimit;
    };
    const Case cases[] = {
        {"add", [](FullProjectTest& t) { t.tapAddPage(); },
         "No more than 20 pages per project are currently allowed. If you need more pages, please create "
         "another project and add the pages there.",
         true},
        {"duplicate", [](FullProjectTest& t) { t.choosePageMenu("Duplicate"); },
         "No more than 20 pages per project are currently allowed. If you need more pages, please create "
         "another project.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string logBefore = analytics();
        clearRaisedAlerts();
        c.act(*this);
        ASSERT_EQ(raisedAlerts().size(), 1u);
        EXPECT_EQ(raisedAlerts().front(), (ModelAlert{"Page Limit Reached.", c.message, "OK"}));
        ASSERT_TRUE(ui::testing::answerAlert(0));
        const std::string logged = analytics().substr(logBefore.size());
        EXPECT_EQ(logged.find("\"20 Page Limit Hit\"") != std::string::npos, c.logsLimit) << logged;
        EXPECT_EQ(logged.find("\"Add Page\""), std::string::npos);
        EXPECT_EQ(store().currentProject->pages.size(), 20u);
        EXPECT_EQ(strip().pageButtons.size(), 20u);
        EXPECT_EQ(state().currentPage, 0);
        EXPECT_EQ(saved()->pages.size(), 20u);
    }
}

TEST_F(PageCommandsTest, OnlyAnExplicitDeleteOfTheSamePageDeletes) {
    // "Cancel" is the cancel button and changes nothing.
    choosePageMenu("Delete");
    auto alert = ui::testing::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Delete this Page?");
    EXPECT_EQ(alert->message, "Are you sure you want to delete the current Page?");
    EXPECT_EQ(alert->cancelButtonIndex, 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Cancel");
    ASSERT_TRUE(ui::testing::answerAlert(0));
    runFor(0.6);
    EXPECT_EQ(shown(), std::string("*") + kStart);
    expectStripInOrder();

    // An answer that comes after the page changed is not applied to the new current page.
    choosePageMenu("Delete");
    ASSERT_TRUE(ui::testing::visibleAlert());
    vc().doSwitchPagesStart(2);
    runFor(0.6);
    ASSERT_TRUE(ui::testing::answerAlert(1));
    runFor(0.6);
    EXPECT_EQ(shown(), "A B(1,2,3,4,[3]) *C D");
    expectStripInOrder();

    // The tools panel asks the same question and deletes the same way.
    vc().toolsOptionsVC->deleteButtonClicked();
    ASSERT_TRUE(ui::testing::visibleAlert());
    ASSERT_TRUE(ui::testing::answerAlert(1));
    runFor(0.6);
    EXPECT_EQ(shown(), "A B(1,2,0,3,[0]) *D");
    expectStripInOrder();
}

class OnePageTest : public PageCommandsTest {
  protected:
    int pageCount() const override { return 1; }
};

TEST_F(OnePageTest, DeletingTheOnlyPageLeavesOneBlankPageSaved) {
    PagePtr old = page();
    auto e = box("gone", 0);
    e->mainViewController = &vc();
    e->page = old;
    old->addElementToPage(e, false);
    deleteCurrentPage();
    ASSERT_EQ(store().currentProject->pages.size(), 1u);
    PagePtr blank = page();
    EXPECT_NE(blank, old);
    EXPECT_EQ(blank->name, "Page Name");
    EXPECT_EQ(blank->canvasSize, (ui::Size{1338, 968}));
    EXPECT_TRUE(blank->elements.empty());
    ASSERT_TRUE(blank->pageView);
    EXPECT_EQ(blank->pageView->superview(), vc().view().get());
    EXPECT_FALSE(old->pageView);
    expectStripInOrder();
    // The switch to the new page saved it.
    EXPECT_EQ(inFile(), "Page Name");
}

// The thumbnail refreshed at a page switch is the one the file keeps.
TEST_F(PageCommandsTest, SwitchingSavesTheLeftPagesFreshThumbnail) {
    PagePtr first = page();
    const std::vector<std::uint8_t> before = first->thumbnail->pngData();
    // Put on the page with no refresh of its own, as a move of an element leaves it.
    auto e = box("big", 0);
    e->size = {900, 700};
    e->mainViewController = &vc();
    e->page = first;
    first->addElementToPage(e, false);
    e->resize();
    tapThumbnail(1);
    EXPECT_NE(first->thumbnail->pngData(), before);
    EXPECT_EQ(thumbnail(0).currentImage(), first->thumbnail);
    auto file = saved();
    ASSERT_TRUE(file && file->pages.front()->thumbnail);
    EXPECT_EQ(file->pages.front()->thumbnail->pngData(), first->thumbnail->pngData());
}

}  // namespace
}  // namespace wm::testing
