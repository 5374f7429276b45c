/*
 * Checks what a view controller is told, and in what order, as its view loads, the device turns
 * and modal controllers come and go. A recording controller writes each callback to a log owned by
 * the fixture, often with the orientation or size it sees at that moment, which pins down when
 * that state changes. The "did" half of a rotation or a presentation arrives from the run loop, so
 * tests call runFor to let it happen and clear the log between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/AppHarness.h"
#include "platform/views/Screen.h"
#include "platform/views/ViewController.h"

using ui::Rect;
using ui::View;
using ui::ViewController;

namespace {

using Log = std::vector<std::string>;

// The log pointer is used unchecked, so a controller must come from the fixture's make() before
// any callback can reach it.
struct RecordingController : ViewController {
    Log* log = nullptr;
    bool acceptsLandscape = true;
    bool acceptsPortrait = true;

    void note(const std::string& s) { log->push_back(s); }
    // Goes through view(), which would load the view if it weren't loaded yet.
    std::string size() {
        Rect f = view()->frame();
        return ui::stringWithFormat("%0.0fx%0.0f", f.size.width, f.size.height);
    }
    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void didReceiveMemoryWarning() override { note("memoryWarning"); }
    // Orientations 3 and 4 are the landscape ones and answer with one flag; other values answer
    // with the other. The question is logged even when the answer is no.
    bool shouldAutorotateToInterfaceOrientation(int o) override {
        note("should " + std::to_string(o));
        return (o == 3 || o == 4) ? acceptsLandscape : acceptsPortrait;
    }
    // Logs interfaceOrientation as it stands before the turn: "willRotate 1 0.4 from 3" means it
    // still reads 3.
    void willRotateToInterfaceOrientation(int o, double d) override {
        note(ui::stringWithFormat("willRotate %d %0.1f from %d", o, d, interfaceOrientation));
    }
    // By now the new orientation and size are in place, so a turn to 1 logs "willAnimate 1
    // 768x1024 as 1".
    void willAnimateRotationToInterfaceOrientation(int o, double) override {
        note(ui::stringWithFormat("willAnimate %d %@ as %d", o, size(), interfaceOrientation));
    }
    void didRotateFromInterfaceOrientation(int from) override {
        note("didRotate from " + std::to_string(from));
    }
};

class ViewControllerTest : public ::testing::Test {
  protected:
    ui::testing::AppHarness harness;
    Log log;
    // make() stores the address of log, so log has to be declared above this member.
    std::shared_ptr<RecordingController> controller = make();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();

    std::shared_ptr<RecordingController> make() {
        auto c = std::make_shared<RecordingController>();
        c->log = &log;
        return c;
    }
};

}  // namespace

// The second call to view() returns the same object, and the log shows a single viewDidLoad, so
// loading happens once. The view takes the screen's bounds and has its controller as next
// responder.
TEST_F(ViewControllerTest, TheViewLoadsOnFirstUse) {
    EXPECT_FALSE(controller->isViewLoaded());
    auto v = controller->view();
    EXPECT_EQ(controller->view(), v);
    EXPECT_EQ(log, (Log{"viewDidLoad"}));
    EXPECT_EQ(v->frame(), ui::Screen::mainScreen()->bounds());
    EXPECT_EQ(v->viewController(), controller.get());
    EXPECT_EQ(v->nextResponder(), controller.get());
}

TEST_F(ViewControllerTest, ShowingTurnsTheRootToTheDevicesOrientationThenTheDeviceTurns) {
    window->setRootViewController(controller);
    // Drops what setting the root may have logged, so the next check sees only the effect of
    // showing the window.
    log.clear();
    window->makeKeyAndVisible();
    EXPECT_EQ(log, (Log{"should 3", "willRotate 3 0.0 from 1", "willAnimate 3 1024x768 as 3"}));
    // Even with a duration of 0.0 the didRotate call waits for the run loop; it isn't made inside
    // makeKeyAndVisible.
    ui::RunLoop::main().runFor(0);
    EXPECT_EQ(log.back(), "didRotate from 1");

    log.clear();
    // A turn of the device takes 0.4 seconds, unlike the one on showing. Screen and window swap
    // width and height at once, before the animation is over.
    harness.app().setDeviceOrientation(1);
    EXPECT_EQ(log, (Log{"should 1", "willRotate 1 0.4 from 3", "willAnimate 1 768x1024 as 1"}));
    EXPECT_EQ(harness.app().statusBarOrientation(), 1);
    EXPECT_EQ(ui::Screen::mainScreen()->bounds(), (Rect{0, 0, 768, 1024}));
    EXPECT_EQ(window->frame(), (Rect{0, 0, 768, 1024}));
    // 0.39 seconds is just short of the 0.4 the turn takes, so there are still three entries; the
    // next 0.01 completes it.
    ui::RunLoop::main().runFor(0.39);
    EXPECT_EQ(log.size(), 3u);
    ui::RunLoop::main().runFor(0.01);
    EXPECT_EQ(log.back(), "didRotate from 3");

    // Upside down is portrait too; back to landscape right.
    log.clear();
    harness.app().setDeviceOrientation(4);
    ui::RunLoop::main().runFor(0.4);
    EXPECT_EQ(
        log, (Log{"should 4", "willRotate 4 0.4 from 1", "willAnimate 4 1024x768 as 4", "didRotate from 1"}));
    EXPECT_EQ(controller->interfaceOrientation, 4);
}

TEST_F(ViewControllerTest, ARefusedOrientationChangesNothing) {
    controller->acceptsPortrait = false;
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    // Lets the didRotate left over from showing the window arrive now, or it could turn up in the
    // log checked below.
    ui::RunLoop::main().runFor(0);
    log.clear();
    harness.app().setDeviceOrientation(1);
    // Only the question is asked. The device's orientation is recorded as 1 while the status bar
    // and the view stay in landscape.
    EXPECT_EQ(log, (Log{"should 1"}));
    EXPECT_EQ(harness.app().statusBarOrientation(), 3);
    EXPECT_EQ(harness.app().deviceOrientation(), 1);
    EXPECT_EQ(controller->view()->frame(), (Rect{0, 0, 1024, 768}));
}

TEST_F(ViewControllerTest, AControllerThatOnlyTakesPortraitKeepsTheInterfaceInPortrait) {
    // The device starts in landscape, as the tests above show, so refusing it is what leaves the
    // interface at 1 and the view at 768x1024.
    controller->acceptsLandscape = false;
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    EXPECT_EQ(harness.app().statusBarOrientation(), 1);
    EXPECT_EQ(controller->view()->frame(), (Rect{0, 0, 768, 1024}));
    EXPECT_EQ(controller->interfaceOrientation, 1);
}

TEST_F(ViewControllerTest, WithoutARootTheFirstControllersViewInTheWindowTurns) {
    // Has no controller, so the search has to go past this first subview to the second.
    auto plain = std::make_shared<View>(Rect{0, 0, 10, 10});
    window->addSubview(plain);
    window->addSubview(controller->view());
    window->makeKeyAndVisible();
    EXPECT_EQ(window->rotatingViewController(), controller.get());
    EXPECT_EQ(controller->interfaceOrientation, 3);
    EXPECT_EQ(controller->view()->frame(), (Rect{0, 0, 1024, 768}));
}

TEST_F(ViewControllerTest, ModalPresentationAndDismissal) {
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    // Delivers the didRotate of the first showing before the log is cleared.
    ui::RunLoop::main().runFor(0);
    auto sheet = make();
    std::weak_ptr<ViewController> weakSheet = sheet;
    log.clear();
    controller->presentModalViewController(sheet, true);
    // Both controllers write to the same log without names. The sheet loads and is about to
    // appear, then the presenting controller is about to disappear.
    EXPECT_EQ(log, (Log{"viewDidLoad", "willAppear", "willDisappear"}));
    EXPECT_EQ(window->subviews().back(), sheet->view());
    EXPECT_EQ(sheet->view()->frame(), (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(controller->modalViewController(), sheet);
    EXPECT_EQ(sheet->parentViewController(), controller.get());
    // The animated presentation is over after 0.3 seconds, and only then do the "did" calls come.
    ui::RunLoop::main().runFor(0.3);
    EXPECT_EQ(log, (Log{"viewDidLoad", "willAppear", "willDisappear", "didAppear", "didDisappear"}));

    log.clear();
    sheet->dismissModalViewControllerAnimated(false);  // called on the presented one
    // Gives up the test's own reference, so that weakSheet shows whether anything else still holds
    // the sheet.
    sheet.reset();
    EXPECT_EQ(controller->modalViewController(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_FALSE(weakSheet.expired());  // until its last call has run
    // The remaining "did" calls run here even though nothing was animated, and the sheet is freed
    // after them.
    ui::RunLoop::main().runFor(0);
    EXPECT_EQ(log, (Log{"willDisappear", "willAppear", "didDisappear", "didAppear"}));
    EXPECT_TRUE(weakSheet.expired());
}

TEST_F(ViewControllerTest, AFormSheetIsCentredOverADimmedScreenThatTakesTheTouches) {
    // Counts touches and doesn't pass them on.
    struct Counting : View {
        int began = 0;
        void touchesBegan(const ui::TouchSet&, const ui::Event&) override { ++began; }
    };
    auto under = std::make_shared<Counting>();
    under->setFrame({0, 0, 1024, 768});
    controller->setView(under);
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    auto sheet = make();
    sheet->modalPresentationStyle = ui::ModalPresentationStyle::FormSheet;
    controller->presentModalViewController(sheet, false);
    // Centred in 1024x768: (1024 - 540) / 2 = 242 and (768 - 620) / 2 = 74.
    EXPECT_EQ(sheet->view()->frame(), (Rect{242, 74, 540, 620}));
    // (10, 10) is outside the sheet but over the dimming, so the view underneath must not get it.
    // The same tap gets through after the dismissal.
    harness.touches.tap({10, 10});
    EXPECT_EQ(under->began, 0);
    controller->dismissModalViewControllerAnimated(false);
    harness.touches.tap({10, 10});
    EXPECT_EQ(under->began, 1);
}

TEST_F(ViewControllerTest, MemoryWarningsReachEveryController) {
    // In no window and with no view loaded, yet it is warned as well.
    auto other = make();
    harness.launch(std::make_shared<ui::ApplicationDelegate>());
    // From here on only the warning is logged: one entry for each of the two controllers.
    log.clear();
    harness.app().memoryWarning();
    EXPECT_EQ(log, (Log{"memoryWarning", "memoryWarning"}));
}
