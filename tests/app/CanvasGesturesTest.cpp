// The canvas gestures in the booted editor, with two fingers as the touch driver moves them: the
// damped pinch zoom and the two-finger pan within their limits, the two-finger selection box,
// and the edit menu that a new touch puts away.

#include <cmath>
#include <string>
#include <vector>

#include "app/CanvasGestures.h"
#include "panels/ElementPalette.h"
#include "panels/PageViewerPanel.h"
#include "platform/views/ImageView.h"
#include "tests/app/PageEditingFixture.h"

namespace wm::testing {
namespace {

using ui::TouchPhase;

class CanvasGesturesTest : public PageEditingFixture {
  protected:
    // A stored zoom and place, laid out as the editor lays out a page.
    void placePage(float zoom, ui::Point origin, ui::Size canvas = {1338, 968}) {
        p->canvasSize = canvas;
        p->pageScale = zoom;
        p->position = origin;
        vc().adjustCanvasPosition();
        runFor(0.3);
    }
    ui::Point origin() const { return p->pageView->frame().origin; }

    void twoFingerPan(ui::Point offset) {
        touches().twoFingerPan({400, 400}, {480, 420}, offset, 40);
        runFor(0.3);
    }
};

TEST_F(CanvasGesturesTest, PinchZoomStaysBetweenTheFittingZoomAndOneAndAHalf) {
    struct Case {
        const char* what;
        bool portrait;
        bool presenting;
        float fromDistance, toDistance;
        float zoom;
    };
    // A 1338 x 968 page: the width decides the fit in every one of these viewports.
    const Case cases[] = {
        {"landscape page view, pinched in", false, false, 400, 40, 916.0f / 1348},
        {"landscape page view, spread", false, false, 100, 700, 1.5f},
        {"portrait page view, pinched in", true, false, 400, 40, 660.0f / 1348},
        {"landscape presentation, pinched in", false, true, 400, 40, 1024.0f / 1348},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.portrait) {
            app().setDeviceOrientation(1);
            runFor(0.5);
            ASSERT_FALSE(vc().isLandscape());
        }
        placePage(0.75f, {200, 100});
        if (c.presenting) {
            state().appViewState = AppViewState::Presentation;
            vc().pinchScale = 0.9f;
        }
        const ui::Point position = p->position;
        touches().pinch({500, 400}, c.fromDistance, c.toDistance, 120);
        runFor(0.3);
        const float zoom = c.presenting ? vc().pinchScale : p->pageScale;
        EXPECT_NEAR(zoom, c.zoom, 1e-4);
        EXPECT_NEAR(p->pageView->frame().size.width, 1338 * zoom, 0.05) << "the view shows it";
        EXPECT_EQ(p->position, position) << "a pinch moves the view, never the stored place";
        state().appViewState = AppViewState::PageView;
    }
}

TEST_F(CanvasGesturesTest, APinchGrowsThePageAwayFromTheFingers) {
    struct Case {
        const char* what;
        float centerX;
    };
    // At the screen's left edge the page's left edge stays put; in the middle it grows both ways
    // alike; at the right edge it grows to the left.
    const Case cases[] = {{"at the left edge", 15}, {"in the middle", 512}, {"at the right edge", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        placePage(0.75f, {200, 100});
        const ui::Rect before = p->pageView->frame();
        touches().pinch({c.centerX, 400}, 30, 40, 6);  // the fingers' middle moves nowhere
        runFor(0.3);
        const ui::Rect after = p->pageView->frame();
        const float growth = after.size.width - before.size.width;
        ASSERT_GT(growth, 1);
        // The midpoint of the fingers at x decides; the fractions are of the whole screen.
        const float share = c.centerX / 1024;
        EXPECT_NEAR(after.origin.x - before.origin.x, -share * growth, 0.5);
    }
}

TEST_F(CanvasGesturesTest, TwoFingersPanThePageWithinItsLimits) {
    struct Case {
        const char* what;
        float zoom;
        ui::Size canvas;
        ui::Point offset;
        ui::Point origin;
    };
    // Landscape page view: 900 x 742 beside the palette, margins 170 and 38.
    const Case cases[] = {
        {"a wide page stops 170 from the left", 1, {1338, 968}, {600, 0}, {170, 20}},
        {"and never uncovers the right", 1, {1338, 968}, {-2000, 0}, {900 - 1338, 20}},
        {"nor the bottom", 1, {1338, 968}, {0, -2000}, {100, 742 - 968}},
        {"a narrow page stays put, to the right of centre",
         0.75f,
         {500, 400},
         {-300, -200},
         {450 - 187.5f + 170, 371 - 150 + 38}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        placePage(c.zoom, {100, 20}, c.canvas);
        twoFingerPan(c.offset);
        EXPECT_NEAR(origin().x, c.origin.x, 0.5);
        EXPECT_NEAR(origin().y, c.origin.y, 0.5);
        EXPECT_EQ(p->position, origin()) << "the pan is the page's stored place";
    }
    // One finger on the empty page pans nothing.
    placePage(1, {100, 100});
    touches().drag({500, 400}, {700, 500}, 20);
    runFor(0.3);
    EXPECT_EQ(origin(), (ui::Point{100, 100}));
}

TEST_F(CanvasGesturesTest, ThePageAtTheRightEdgeComesOutFromUnderThePalette) {
    placePage(1, {10, 38});
    const float paletteX = vc().elementPalette->paletteView->frame().origin.x;
    const float hiddenRight = p->pageView->frame().maxX() - paletteX;
    ASSERT_GT(hiddenRight, 100);
    twoFingerPan({-hiddenRight - 100, 0});
    EXPECT_NEAR(p->pageView->frame().maxX(), paletteX, 0.5);
}

TEST_F(CanvasGesturesTest, TheTwoFingerBoxAddsWhatItHoldsWhole) {
    placePage(1, {200, 100});
    auto before = add({600, 500, 60, 60}, "Before");
    auto inside = add({100, 100, 100, 100}, "Inside");
    auto margin = add({250, 100, 100, 100}, "Margin");  // the box cuts its 12-point margin only
    auto missed = add({400, 100, 100, 100}, "Missed");  // the box misses its right edge
    auto locked = add({100, 250, 50, 50}, "Locked");
    locked->isLocked = true;
    selectOnly({before});
    const ui::Point a = win({90, 90}), b = win({495, 310});
    touches().send({{0, TouchPhase::Began, b}, {1, TouchPhase::Began, a}});  // either corner first
    touches().wait(0.6);
    ASSERT_FALSE(vc().selectionBox->hidden());
    EXPECT_EQ(vc().selectionBox->superview(), vc().view().get()) << "over the page, not in it";
    EXPECT_EQ(vc().selectionBox->frame(), (ui::Rect{a.x, a.y, b.x - a.x, b.y - a.y}));
    touches().send({{0, TouchPhase::Ended, b}, {1, TouchPhase::Ended, a}});
    runFor(0.3);
    EXPECT_EQ(vc().selectedElements, (std::vector<ElementPtr>{before, inside, margin}));
    EXPECT_TRUE(vc().selectionBox->hidden());
    EXPECT_EQ(vc().selectionBox->superview(), nullptr);
    EXPECT_TRUE(vc().currentTouches.empty());
    (void)missed;
}

TEST_F(CanvasGesturesTest, ATouchElsewherePutsTheMenuAwayAndAMoveShowsItAtItsEnd) {
    placePage(1, {200, 100});
    auto a = add({300, 300, 100, 100}, "A");
    tapOn(*a);
    const auto& menu = ui::MenuController::shared();
    ASSERT_TRUE(menu.isMenuVisible());
    const ui::Rect shownAt = menu.menuFrame();
    touches().down(0, win(middle(*a)));
    EXPECT_FALSE(menu.isMenuVisible()) << "gone as the finger lands";
    for (int i = 1; i <= 10; ++i) {
        touches().wait(touches().stepInterval);
        touches().move(0, win({350 + 20.0f * i, 350}));
        EXPECT_FALSE(menu.isMenuVisible());
    }
    touches().up(0, win({550, 350}));
    runFor(0.3);
    ASSERT_TRUE(menu.isMenuVisible());
    EXPECT_NEAR(menu.menuFrame().origin.x - shownAt.origin.x, 200, 0.5) << "above the element's new place";

    // A tap on the selected element while its menu shows only puts the menu away.
    tapOn(*a);
    EXPECT_FALSE(menu.isMenuVisible());
    tapOn(*a);
    EXPECT_TRUE(menu.isMenuVisible());
}

}  // namespace
}  // namespace wm::testing
