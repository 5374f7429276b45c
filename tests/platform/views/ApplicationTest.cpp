/*
 * Checks the application's life cycle, its file URLs, the routing of typed text and the list of
 * screens, together with the harness the tests rely on. Apart from the URL test, which calls
 * static functions alone, each test builds an AppHarness before it touches the application. The
 * harness supplies a home folder, an application and a virtual clock, and its end clears the
 * shared state for the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/AppHarness.h"
#include "platform/views/ApplicationDelegate.h"
#include "platform/views/Screen.h"

using ui::Application;
using ui::Rect;
using ui::View;

namespace {

using Log = std::vector<std::string>;

// Writes each call as one string, so a test can compare order and arguments in a single list.
struct RecordingDelegate : ui::ApplicationDelegate {
    Log log;
    bool applicationDidFinishLaunchingWithOptions(Application&, const ui::LaunchOptions& options) override {
        log.push_back("launch " + options.url.value_or("none"));
        return true;
    }
    void applicationDidBecomeActive(Application&) override { log.push_back("active"); }
    void applicationWillResignActive(Application&) override { log.push_back("resign"); }
    void applicationWillTerminate(Application&) override { log.push_back("terminate"); }
    void applicationDidReceiveMemoryWarning(Application&) override { log.push_back("memory"); }
    bool applicationHandleOpenURL(Application&, const std::string& url) override {
        log.push_back("open " + url);
        return true;
    }
};

}  // namespace

TEST(ApplicationLifeCycle, CallsReachTheDelegateInOrder) {
    ui::testing::AppHarness harness;
    auto d = std::make_shared<RecordingDelegate>();
    Application& app = harness.app();
    EXPECT_FALSE(app.openFile("/tmp/x.Wiremark"));  // nothing before launch
    // The path reaches the delegate as a URL with the space as %20 and the percent sign itself as
    // %25, so that decoding gives back the same path.
    harness.launch(d, "/tmp/in box/a%b.Wiremark");
    // Launching has already made the application active. This call, the second resign and the
    // second terminate change no state, so none of them adds to the log.
    app.becomeActive();  // already active
    app.resignActive();
    app.resignActive();
    app.becomeActive();
    app.memoryWarning();
    EXPECT_TRUE(app.openFile("/tmp/b.Wiremark"));
    app.terminate();
    app.terminate();
    // After termination a file is turned down before the delegate hears of it, which is why the
    // log ends with "terminate".
    EXPECT_FALSE(app.openFile("/tmp/c.Wiremark"));
    EXPECT_EQ(d->log, (Log{"launch file:///tmp/in%20box/a%25b.Wiremark", "active", "resign", "active",
                           "memory", "open file:///tmp/b.Wiremark", "terminate"}));
    EXPECT_TRUE(app.isTerminated());
}

TEST(ApplicationLifeCycle, LaunchWithoutAFileOrWithAURL) {
    {
        // The block ends the first harness before the second is built, so the two do not overlap.
        ui::testing::AppHarness harness;
        auto d = std::make_shared<RecordingDelegate>();
        harness.launch(d);
        EXPECT_EQ(d->log, (Log{"launch none", "active"}));
    }
    ui::testing::AppHarness harness;
    auto d = std::make_shared<RecordingDelegate>();
    // An argument that is already a file URL goes through as it is and is not encoded a second
    // time.
    harness.launch(d, "file:///tmp/a.Wiremark");
    EXPECT_EQ(d->log.front(), "launch file:///tmp/a.Wiremark");
}

TEST(ApplicationFileURLs, RoundTrip) {
    struct Case {
        std::string path, url;
    } cases[] = {
        {"/tmp/a.Wiremark", "file:///tmp/a.Wiremark"},
        {"/tmp/in box/é#1?.Wiremark", "file:///tmp/in%20box/%C3%A9%231%3F.Wiremark"},
        {"/tmp/x/../y", "file:///tmp/y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::fileURLForPath(c.path), c.url);
        EXPECT_EQ(Application::pathForFileURL(c.url),
                  std::filesystem::path(c.path).lexically_normal().string());
    }
    // The scheme matches in either case, and localhost counts as this machine.
    EXPECT_EQ(Application::pathForFileURL("FILE://localhost/tmp/a"), "/tmp/a");
    // A percent sign without two hex digits after it is kept as a plain character.
    EXPECT_EQ(Application::pathForFileURL("file:///tmp/100%"), "/tmp/100%");
    EXPECT_EQ(Application::pathForFileURL("http://example.org/a"), std::nullopt);
    // A file URL with no path gives none, just as another scheme does.
    EXPECT_EQ(Application::pathForFileURL("file://"), std::nullopt);
    // A relative path is resolved against the current folder first, so both spellings give the
    // same URL.
    auto relative = Application::fileURLForPath("rel.Wiremark");
    EXPECT_EQ(relative,
              Application::fileURLForPath((std::filesystem::current_path() / "rel.Wiremark").string()));
}

TEST(ApplicationHarness, GivesEachTestAFreshHomeAndApplication) {
    std::string home;
    {
        ui::testing::AppHarness harness;
        // Copied out so that the folder's removal can be checked after the harness is gone.
        home = harness.home();
        EXPECT_EQ(std::string(std::getenv("WIREMARK_HOME")), home);
        EXPECT_TRUE(std::filesystem::is_directory(home));
        EXPECT_TRUE(ui::RunLoop::main().isVirtual());
        // From here to the end of the block the test leaves state behind on purpose: a launched
        // application, a key window, a turned device, a waiting callback and a second screen. The
        // checks after the block show that none of it lasts.
        harness.launch(std::make_shared<RecordingDelegate>());
        auto w = std::make_shared<ui::Window>();
        w->makeKeyAndVisible();
        harness.app().setDeviceOrientation(1);
        // Not due for 5 seconds and never run here, so it is still waiting, and still holding the
        // window, when the harness ends.
        ui::RunLoop::main().performAfterDelay(5, [w] {});
        ui::Screen::connect(std::make_shared<ui::Screen>(std::vector<ui::ScreenMode>{{{800, 600}}}));
    }
    EXPECT_FALSE(std::filesystem::exists(home));
    ui::testing::AppHarness harness;
    EXPECT_NE(harness.home(), home);
    EXPECT_FALSE(harness.app().isLaunched());
    EXPECT_EQ(harness.app().keyWindow(), nullptr);
    // A fresh application starts at 3; the 1 set in the block above is not carried over.
    EXPECT_EQ(harness.app().statusBarOrientation(), 3);
    EXPECT_EQ(ui::Screen::mainScreen()->bounds(), (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(ui::Screen::screens().size(), 1u);
    EXPECT_EQ(ui::RunLoop::main().pendingCount(), 0u);
}

namespace {

struct TextTarget : View {
    std::string text;
    int returns = 0;
    bool canBecomeFirstResponder() const override { return true; }
    void insertText(const std::string& t) override { text += t; }
    void deleteBackward() override {
        // Calling pop_back on an empty string is undefined, so a backspace with nothing to delete
        // has to be ignored.
        if (!text.empty()) text.pop_back();
    }
    void returnKey() override { ++returns; }
};

}  // namespace

TEST(FirstResponder, TakesTypedTextAndResignsWhenItLeavesTheWindow) {
    ui::testing::AppHarness harness;
    auto window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    auto a = std::make_shared<TextTarget>();
    auto b = std::make_shared<TextTarget>();
    auto plain = std::make_shared<View>();
    EXPECT_FALSE(a->becomeFirstResponder());  // in no window yet
    window->addSubview(a);
    window->addSubview(b);
    window->addSubview(plain);
    // Being in the window is not enough: a plain View does not accept the role, whereas TextTarget
    // opts in through canBecomeFirstResponder.
    EXPECT_FALSE(plain->becomeFirstResponder());
    EXPECT_TRUE(a->becomeFirstResponder());
    EXPECT_TRUE(a->isFirstResponder());
    // The backspace goes to deleteBackward and the newline to returnKey, so the text runs "a",
    // "ab", "a", "ac" and one return is counted.
    harness.typeText("ab\bc\n");
    EXPECT_EQ(a->text, "ac");
    EXPECT_EQ(a->returns, 1);
    // There is one first responder at a time, so b taking the role also takes it from a.
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    harness.typeText("é!");
    EXPECT_EQ(b->text, "é!");
    // b is still alive through the local pointer, but leaving the window ends its role, and text
    // typed afterwards reaches no view.
    b->removeFromSuperview();
    EXPECT_EQ(harness.app().firstResponder(), nullptr);
    harness.typeText("lost");
    EXPECT_EQ(b->text, "é!");
}

TEST(Screens, ConnectAndDisconnectAreAnnounced) {
    ui::testing::AppHarness harness;
    Log log;
    auto id = ui::Screen::addObserver([&](ui::ScreenNotification n, const ui::ScreenPtr& s) {
        // The width is read when the notice arrives, so it shows the mode in use at that moment.
        log.push_back((n == ui::ScreenNotification::DidConnect ? "connect " : "disconnect ") +
                      std::to_string(static_cast<int>(s->bounds().size.width)));
    });
    auto external = std::make_shared<ui::Screen>(std::vector<ui::ScreenMode>{{{640, 480}}, {{1024, 768}}});
    ui::Screen::connect(external);
    // Connecting the same screen again adds no second entry and sends no second notice.
    ui::Screen::connect(external);
    EXPECT_EQ(ui::Screen::screens().size(), 2u);
    EXPECT_TRUE(external->setCurrentMode(external->availableModes().back()));
    // Only a mode from the screen's own list is accepted; a refused one leaves the current mode in
    // place, as the 1024 by 768 frame below shows.
    EXPECT_FALSE(external->setCurrentMode({{1, 1}}));
    auto w = std::make_shared<ui::Window>();
    w->makeKeyAndVisible();
    w->setScreen(external);
    EXPECT_EQ(w->frame(), (Rect{0, 0, 1024, 768}));
    // The external screen does not turn with the interface.
    harness.app().setDeviceOrientation(1);
    EXPECT_EQ(external->bounds(), (Rect{0, 0, 1024, 768}));
    ui::Screen::disconnect(external);
    // Removed before the last connect, so that one is not logged. The observer also refers to the
    // local log and must not outlive it.
    ui::Screen::removeObserver(id);
    ui::Screen::connect(external);
    // The screen starts in its first mode, 640 wide, and was switched to 1024 before it was
    // disconnected.
    EXPECT_EQ(log, (Log{"connect 640", "disconnect 1024"}));
}
