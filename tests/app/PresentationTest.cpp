// Presentation as a person uses it: pages paged by swipes, by the page control and by the page
// links of elements, every change at once; the chrome kept in front of the new page; and a second
// screen that mirrors the presented page while presentation lasts.

#include <optional>
#include <vector>

#include "app/VGAOutManager.h"
#include "canvas/PageView.h"
#include "elements/basic/ContainerElem.h"
#include "elements/basic/PageLinkAreaElem.h"
#include "model/HistoryManager.h"
#include "platform/testing/TouchDriver.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/ImageView.h"
#include "platform/views/PageControl.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {
namespace {

// Drives a saved three-page project in presentation with simulated touches, and checks the page
// index, the page views, the history and a second screen. writeShow saves the project, presentFrom
// boots the editor on a chosen page and taps its presentation button, and the gesture helpers then
// act on the running controller. The two parameterised suites send a start page with a command, or
// a list of screen modes, down the same path. A screen that should mirror from the first page has
// to be connected before presentFrom, because screens are looked for when presentation starts and
// when the page changes.
constexpr const char* kId = "Show1.Wiremark";
// Each page has one linked box here (page 1 to page 3, page 2 to a page that does not exist,
// page 3 to page 1) and page 2 a page-link hot spot.
const ui::Rect kBox{100, 100, 200, 150};
// Clear of kBox, which ends at x 300 and y 250, so a tap on the box's middle at (200, 175) cannot
// hit the hot spot.
const ui::Rect kHotSpot{500, 300, 120, 120};
// Links count pages from 1 while state().currentPage counts from 0: link 3 leads to currentPage 2,
// and 9 lies past the three pages.
const int kLinks[] = {3, 9, 1};

class PresentationTest : public AppFixture {
  public:
    void TearDown() override {
        // Screens are registered with ui::Screen and not with the fixture, so one left connected
        // would still be there for the next test.
        ui::Screen::reset();
        AppFixture::TearDown();
    }

    void writeShow() {
        Project project;
        project.name = "Show";
        project.projectId = kId;
        for (int i = 0; i < 3; ++i) {
            PagePtr p = project.addNewPage();
            p->name = "Page " + std::to_string(i + 1);
            auto box = std::make_shared<ContainerElem>();
            box->position = kBox.origin;
            box->size = kBox.size;
            box->linkPage = kLinks[i];
            p->elements.push_back(box);
            // Only the middle page gets the hot spot, added after the box. Tests rely on that
            // order: elements.front() is the box, and on this page elements.back() is the hot
            // spot.
            if (i != 1) continue;
            auto spot = std::make_shared<PageLinkAreaElem>();
            spot->position = kHotSpot.origin;
            spot->size = kHotSpot.size;
            p->elements.push_back(spot);
        }
        // The file is named by the same id that presentFrom saves as the current project, which is
        // how the next start comes to open it.
        ASSERT_TRUE(ProjectArchive::writeProject(project, documentPath(kId)));
    }

    // The page editor on this page, then Play.
    void presentFrom(int startPage) {
        writeShow();
        saveStateForNextRun([&](StateManager& s) {
            s.currentProjectId = kId;
            s.currentProjectIndex = 0;
            s.currentPage = startPage;
            s.appViewState = AppViewState::PageView;
            s.hasSeenSplashForVersion = kAppVersion;
            s.hasDoneFileMgmt = true;
        });
        start();
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
        window()->layoutIfNeeded();
        ASSERT_TRUE(vc().presentationModeButton->view());
        tapView(*vc().presentationModeButton->view());
        runFor(0.3);
        ASSERT_EQ(state().appViewState, AppViewState::Presentation);
    }

    // A page point of the shown page in window coordinates.
    ui::Point onPage(ui::Point pagePoint) const {
        // Converting through the page view takes in its present scale and place, so the result
        // holds only for the page view shown at the time of the call.
        return page()->pageView->convertPointTo(pagePoint, nullptr);
    }
    ui::Point boxMiddle() const {
        return onPage({kBox.origin.x + kBox.size.width / 2, kBox.origin.y + kBox.size.height / 2});
    }

    void swipeLeft() { touches().drag({800, 650}, {200, 650}, 5); }
    void swipeRight() { touches().drag({200, 650}, {800, 650}, 5); }
    // The side of the control's middle that is hit gives the direction, not a particular dot: from
    // index 1, an offset of 30 leads to 2 and -30 to 0.
    void tapDot(float offsetFromMiddle) {
        const ui::Rect f = vc().projectPageControl->frame();
        touches().tap({f.origin.x + f.size.width / 2 + offsetFromMiddle, f.origin.y + f.size.height / 2});
    }
    void tapLink() { touches().tap(boxMiddle()); }
    // A double tap ends presentation; the time run afterwards lets the editor settle, so callers
    // can check its state straight away.
    void leave() {
        touches().doubleTap({900, 40});
        runFor(0.3);
    }

    // Counts the pages that hold a page view, on screen or not. A result of 1 after a page change
    // means the page left behind has given up its view.
    int pageViewsBuilt() const {
        int built = 0;
        for (const auto& p : store().currentProject->pages) built += p->pageView ? 1 : 0;
        return built;
    }

    ui::ScreenPtr connectSecondScreen(std::vector<ui::ScreenMode> modes) {
        auto screen = std::make_shared<ui::Screen>(std::move(modes));
        ui::Screen::connect(screen);
        return screen;
    }
};

struct PagingCase {
    const char* name;
    int startPage;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // running test as their argument.
    void (*command)(PresentationTest&);
    int shownPage;
};

class PagingTest : public PresentationTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, ShowsThePageAtOnceWithItsDotAndTheChromeInFront) {
    const PagingCase& c = GetParam();
    presentFrom(c.startPage);
    c.command(*this);  // no time passes: every page change happens at once

    EXPECT_EQ(state().currentPage, c.shownPage);
    EXPECT_EQ(vc().projectPageControl->currentPage(), c.shownPage);
    ASSERT_TRUE(page() && page()->pageView);
    EXPECT_EQ(pageViewsBuilt(), 1);
    EXPECT_EQ(page()->pageView->superview(), vc().view().get());
    // The page control is still in front of the page, and the page still fits as presented.
    const auto& children = vc().view()->subviews();
    // Position among the subviews is the depth on screen: a later one lies in front, so the page
    // control must have the greater index.
    const auto indexOf = [&](const ui::View* v) {
        return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == v; }) -
               children.begin();
    };
    EXPECT_GT(indexOf(vc().projectPageControl.get()), indexOf(page()->pageView.get()));
    EXPECT_FLOAT_EQ(page()->pageView->transform().a, vc().pinchScale);
    EXPECT_EQ(state().appViewState, AppViewState::Presentation);
    EXPECT_FALSE(vc().isSwipingProject);
}

// Valid indexes are 0 to 2. Swipes past either end and the indexes -1 and 3 must leave the page as
// it was. The link cases follow kLinks: the box at index 0 has link 3 and shows index 2, while the
// one at index 1 has link 9 and goes nowhere.
INSTANTIATE_TEST_SUITE_P(
    Presentation, PagingTest,
    ::testing::Values(PagingCase{"SwipeLeftOnFirst", 0, [](PresentationTest& t) { t.swipeLeft(); }, 1},
                      PagingCase{"SwipeLeftOnLast", 2, [](PresentationTest& t) { t.swipeLeft(); }, 2},
                      PagingCase{"SwipeRightOnMiddle", 1, [](PresentationTest& t) { t.swipeRight(); }, 0},
                      PagingCase{"SwipeRightOnFirst", 0, [](PresentationTest& t) { t.swipeRight(); }, 0},
                      PagingCase{"DotRightOfTheMiddle", 1, [](PresentationTest& t) { t.tapDot(30); }, 2},
                      PagingCase{"DotLeftOfTheMiddle", 1, [](PresentationTest& t) { t.tapDot(-30); }, 0},
                      PagingCase{"LinkFromFirstToLast", 0, [](PresentationTest& t) { t.tapLink(); }, 2},
                      PagingCase{"LinkFromLastToFirst", 2, [](PresentationTest& t) { t.tapLink(); }, 0},
                      PagingCase{"LinkToAMissingPageIgnored", 1, [](PresentationTest& t) { t.tapLink(); }, 1},
                      PagingCase{"IndexBelowThePagesIgnored", 1,
                                 [](PresentationTest& t) { t.vc().switchToPageStart(-1); }, 1},
                      PagingCase{"IndexPastThePagesIgnored", 1,
                                 [](PresentationTest& t) { t.vc().switchToPageStart(3); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentationTest, ABadIndexLeavesTheShownPageViewAsItIs) {
    presentFrom(1);
    // Kept to compare identity later: a refused index must not even rebuild the view, unlike a
    // switch to the index already shown.
    const auto shown = page()->pageView;
    vc().switchToPageStart(7);
    EXPECT_EQ(page()->pageView, shown);
    EXPECT_EQ(shown->superview(), vc().view().get());
}

TEST_F(PresentationTest, ASwipeThatStartsOnALinkedElementOnlyPages) {
    presentFrom(0);  // the box here links to page 3
    const ui::Point from = boxMiddle();
    // The end point is held at the window's left edge: a start at x 400 would give -200 and is
    // dragged to 0 instead.
    touches().drag(from, {from.x - 600 < 0 ? 0 : from.x - 600, from.y}, 5);
    // Index 1 is the swipe's doing. Had the same touch also counted as a tap on the box, its link
    // would have led to index 2.
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_FALSE(vc().isSwipingProject);
    // The next tap on a link is a tap again.
    swipeRight();
    tapLink();
    EXPECT_EQ(state().currentPage, 2);
}

TEST_F(PresentationTest, HotSpotsStayHiddenWhilePagingAndShowAgainInTheEditor) {
    presentFrom(0);
    swipeLeft();
    ASSERT_EQ(state().currentPage, 1);
    const auto hotSpot = page()->elements.back()->pageLinkArea();
    ASSERT_TRUE(hotSpot);
    // The hot spot's view still exists in presentation; it is hidden by a background with almost
    // no alpha, so alpha is what gets checked.
    EXPECT_LT(hotSpot->backgroundColor().a, 0.01f);
    leave();
    ASSERT_EQ(state().appViewState, AppViewState::PageView);
    // Asked for again instead of reusing hotSpot, so the check holds whether or not leaving
    // presentation built the element a new view.
    const auto shown = page()->elements.back()->pageLinkArea();
    ASSERT_TRUE(shown);
    EXPECT_GT(shown->backgroundColor().a, 0.1f);
}

TEST_F(PresentationTest, PagingClearsTheHistoryAndALinkToTheShownPageKeepsIt) {
    presentFrom(0);
    // Gives the history something to lose; without an entry the checks below could not tell a kept
    // history from a cleared one.
    vc().historyMgr->logMoveAction({page()->elements.front()});
    vc().switchToPageStart(0);  // the shown page again: rebuilt, history kept
    EXPECT_FALSE(vc().historyMgr->actionHistory.empty());
    EXPECT_EQ(pageViewsBuilt(), 1);
    swipeLeft();
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
    leave();
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
}

// ---- The external display ----

struct ScreenCase {
    const char* name;
    std::optional<std::vector<ui::ScreenMode>> secondScreenModes;  // none: no second screen
    bool mirrored;
};

class SecondScreenTest : public PresentationTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SecondScreenTest, IsSetUpAtTheStartOfPresentationOnlyWhenItCanShowThePage) {
    const ScreenCase& c = GetParam();
    ui::ScreenPtr second;
    // An empty list of modes is still a value, so that case connects a screen which offers no
    // mode, unlike the case with no screen at all.
    if (c.secondScreenModes) second = connectSecondScreen(*c.secondScreenModes);
    presentFrom(0);
    const VGAOutManager& display = *vc().vgaOutMgr;
    EXPECT_EQ(display.shouldDisplayVGA, c.mirrored);
    EXPECT_EQ(display.externalWindow != nullptr, c.mirrored);
    EXPECT_EQ(display.externalImgView != nullptr, c.mirrored);
    EXPECT_EQ(app().windows().size(), c.mirrored ? 2u : 1u);
    // Touches and typing stay with the device's window.
    EXPECT_EQ(window(), delegate->window);
    // Presentation itself works the same either way.
    swipeLeft();
    EXPECT_EQ(state().currentPage, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Presentation, SecondScreenTest,
    ::testing::Values(ScreenCase{"NoSecondScreen", std::nullopt, false},
                      ScreenCase{"ScreenWithoutModes", std::vector<ui::ScreenMode>{}, false},
                      ScreenCase{"ScreenWithModes", std::vector<ui::ScreenMode>{{{640, 480}}, {{1280, 720}}},
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentationTest, ASecondScreenMirrorsEachShownPageAndGoesWhenPresentationEnds) {
    auto second = connectSecondScreen({{{640, 480}}, {{1280, 720}}});
    presentFrom(0);
    VGAOutManager& display = *vc().vgaOutMgr;
    ASSERT_TRUE(display.shouldDisplayVGA);
    // The last mode of the screen's list is the one used.
    EXPECT_EQ(display.screenSize, (ui::Size{1280, 720}));
    ASSERT_TRUE(second->currentMode());
    EXPECT_EQ(second->currentMode()->size, (ui::Size{1280, 720}));
    ASSERT_TRUE(display.externalWindow);
    EXPECT_EQ(display.externalWindow->screen(), second);
    EXPECT_EQ(display.externalWindow->frame().size, (ui::Size{1280, 720}));

    // The page at its rendered size (never enlarged), centred.
    ASSERT_TRUE(display.externalImgView);
    const auto firstImage = display.externalImgView->image();
    ASSERT_TRUE(firstImage);
    const ui::Size canvas = page()->canvasSize;
    // The tightest of three limits wins, and 1 rules out enlarging. A canvas of 768 by 1024, for
    // example, gives min(1, 1.67, 0.703), so the image would be 540 by 720.
    const float fit = std::min({1.0f, 1280 / canvas.width, 720 / canvas.height});
    EXPECT_NEAR(firstImage->size().width, canvas.width * fit, 1);
    EXPECT_NEAR(firstImage->size().height, canvas.height * fit, 1);
    const ui::Rect frame = display.externalImgView->frame();
    // 640 and 360 are half of the 1280 by 720 mode, so the middle of the image view has to fall on
    // the middle of the screen.
    EXPECT_NEAR(frame.origin.x + frame.size.width / 2, 640, 1);
    EXPECT_NEAR(frame.origin.y + frame.size.height / 2, 360, 1);
    EXPECT_EQ(display.externalImgView->superview(), display.externalView.get());
    EXPECT_EQ(display.externalView->superview(), display.externalWindow.get());

    // Every page change pushes the new page.
    swipeLeft();
    ASSERT_TRUE(display.externalImgView);
    EXPECT_NE(display.externalImgView->image(), firstImage);

    // Leaving presentation takes it down; the application resigning then does so again, harmlessly.
    leave();
    ASSERT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_FALSE(display.shouldDisplayVGA);
    // The condition is false only when all three pointers are empty, so one leftover window, view
    // or image view fails it.
    EXPECT_FALSE(display.externalWindow || display.externalView || display.externalImgView);
    EXPECT_EQ(app().windows().size(), 1u);
    EXPECT_EQ(window(), delegate->window);
    app().resignActive();
    EXPECT_FALSE(display.shouldDisplayVGA);
    EXPECT_EQ(window(), delegate->window);
}

TEST_F(PresentationTest, AScreenAttachedDuringPresentationIsSetUpAtTheNextPageChange) {
    presentFrom(0);
    ASSERT_FALSE(vc().vgaOutMgr->shouldDisplayVGA);
    connectSecondScreen({{{800, 600}}});
    EXPECT_FALSE(vc().vgaOutMgr->shouldDisplayVGA);  // nobody watches the screens
    // Changing the page looks for a screen again, and the mirror set up by it must already hold an
    // image without a further page change.
    swipeLeft();
    EXPECT_TRUE(vc().vgaOutMgr->shouldDisplayVGA);
    ASSERT_TRUE(vc().vgaOutMgr->externalImgView);
    EXPECT_TRUE(vc().vgaOutMgr->externalImgView->image());
}

}  // namespace
}  // namespace wm::testing
