// Files received while the editor runs: from the page editor, one after another, refused when
// they are hostile, and handed over by a second start on the same home through the home's lock.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/SingleInstance.h"
#include "canvas/PageView.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/Label.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {
namespace {

// The slide-out waits 1.5 s, then the slide out and in take a quarter of a second each.
constexpr double kImportSeconds = 1.5 + 0.25 + 0.5;

class ImportWhileRunningTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        startOnSavedPage("Alpha");
    }

    std::vector<std::string> documentsListing() const {
        auto names = ui::Files::listDirectory(documents());
        std::sort(names.begin(), names.end());
        return names;
    }

    int pageViewsOnScreen() const {
        int count = 0;
        for (const auto& v : vc().view()->subviews()) count += dynamic_cast<PageView*>(v.get()) != nullptr;
        return count;
    }
};

TEST_F(ImportWhileRunningTest, TwoFilesInQuickSuccessionAreImportedOneAfterTheOther) {
    EXPECT_TRUE(app().openFile(writeProjectFile(home() + "/in/First.Wiremark", "First")));
    runFor(0.2);
    EXPECT_TRUE(app().openFile(writeProjectFile(home() + "/in/Second.Wiremark", "Second")));
    // A person's commands wait for the import.
    vc().doAddNewProject();
    runFor(kImportSeconds);
    EXPECT_EQ(store().currentProject->name, "First");
    runFor(kImportSeconds);
    EXPECT_EQ(store().currentProject->name, "Second");
    EXPECT_EQ(store().projectIds.size(), 3u);
    EXPECT_EQ(vc().projectTitle->text(), "Second");
    EXPECT_EQ(pageViewsOnScreen(), 1);
    EXPECT_FALSE(vc().loadingIndicator->isAnimating());
    EXPECT_FALSE(vc().modes->importInProgress);
    // Both imported projects are files of their own whose stored id is their name.
    for (const auto& id : store().projectIds) {
        auto project = ProjectArchive::readProjectFile(documentPath(id), ProjectArchive::kRootKey);
        ASSERT_TRUE(project) << id;
        EXPECT_EQ(project->projectId, id);
    }
    // The imported project opens in the page editor from its preview, once the alerts are answered.
    while (ui::testing::visibleAlert()) ASSERT_TRUE(ui::testing::answerAlert(0));
    const ui::Rect f = page()->pageView->frame();
    touches().tap({f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2});
    runFor(0.4);
    EXPECT_EQ(state().appViewState, AppViewState::PageView);
    EXPECT_EQ(store().currentProject->name, "Second");
}

TEST_F(ImportWhileRunningTest, HostileFilesAreRefusedAndTouchNothing) {
    const std::string fixtures = std::string(WM_TEST_FIXTURES_DIR) + "/model/";
    std::filesystem::create_directories(home() + "/in");
    const std::string big = writeProjectFile(home() + "/in/Big.Wiremark", "Big");
    std::filesystem::resize_file(big, ProjectArchive::kMaxFileBytes + 1);
    ASSERT_TRUE(ui::Files::writeAtomically(home() + "/in/Junk.Wiremark", std::string("bplist00junk")));
    std::filesystem::create_directories(home() + "/in/dir.Wiremark");
    std::filesystem::create_symlink("/dev/zero", home() + "/in/zero.Wiremark");
    const std::vector<std::string> hostile = {
        big,
        home() + "/in/Junk.Wiremark",
        home() + "/in/dir.Wiremark",
        home() + "/in/zero.Wiremark",
        home() + "/in/missing.Wiremark",
        fixtures + "hostile_unknown_class.Wiremark",
        fixtures + "hostile_root_is_page.Wiremark",
    };
    // Leaving the page editor saves the project; from then on nothing may write it.
    vc().projectViewSelected();
    runFor(0.3);
    const std::vector<std::string> before = documentsListing();
    const auto saved = ui::Files::readFile(documentPath("Alpha1.Wiremark"), ProjectArchive::kMaxFileBytes);
    for (const auto& path : hostile) {
        SCOPED_TRACE(path);
        clearRaisedAlerts();
        EXPECT_TRUE(app().openFile(path));
        runFor(kImportSeconds);
        EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Wiremark", "Error"}));
        EXPECT_EQ(raisedAlerts().back().message, "Could not import Wiremark Project File.");
        EXPECT_EQ(documentsListing(), before);
        EXPECT_EQ(store().currentProject->name, "Alpha");
        // One view of the page the editor went back to, built once and on screen.
        EXPECT_EQ(pageViewsOnScreen(), 1);
        EXPECT_EQ(page()->pageView->superview(), vc().view().get());
        EXPECT_FALSE(vc().loadingIndicator->isAnimating());
    }
    EXPECT_EQ(ui::Files::readFile(documentPath("Alpha1.Wiremark"), ProjectArchive::kMaxFileBytes), saved);
}

// ---- One editor per home ----

TEST(SingleInstanceTest, TheLockIsHeldWhileItsHolderRunsAndFreedWhenItDies) {
    char folder[] = "/tmp/wm-lock-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string home = folder;
    const std::string lock = SingleInstance::lockPath(home);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The child takes the lock with system calls only, says so, and waits to be killed.
        const int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
        const bool taken = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
        const char answer = taken ? 'y' : 'n';
        [[maybe_unused]] auto written = write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');

    EXPECT_TRUE(SingleInstance::isLockHeld(lock.c_str()));
    EXPECT_FALSE(SingleInstance::acquire(home));
    // A crash: the system drops the lock with the process.
    kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    auto instance = SingleInstance::acquire(home);
    EXPECT_TRUE(instance);
    instance.reset();
    std::filesystem::remove_all(home);
}

TEST(SingleInstanceTest, MessagesCarryOnlyAbsolutePathsOfTheirOwnForm) {
    EXPECT_EQ(SingleInstance::pathsInMessage(SingleInstance::handOverMessage({"/a/b.Wiremark", "/c d"})),
              (std::vector<std::string>{"/a/b.Wiremark", "/c d"}));
    EXPECT_EQ(SingleInstance::pathsInMessage(SingleInstance::handOverMessage({"relative", "", "/ok"})),
              std::vector<std::string>{"/ok"});
    EXPECT_TRUE(SingleInstance::pathsInMessage("GET / HTTP/1.0\r\n\r\n").empty());
    // An entry cut short by a peer that stopped writing is dropped.
    std::string cut = SingleInstance::handOverMessage({"/whole"});
    cut += "/cut";
    EXPECT_EQ(SingleInstance::pathsInMessage(cut), std::vector<std::string>{"/whole"});
    std::vector<std::string> many(SingleInstance::kMaxFiles + 5, "/f");
    EXPECT_EQ(SingleInstance::pathsInMessage(SingleInstance::handOverMessage(many)).size(),
              SingleInstance::kMaxFiles);
}

// The editor started a second time on the same home, as a file manager or a shell would; its
// standard error goes to a file. Answers its exit status.
int startSecondEditor(const std::vector<std::string>& arguments, const std::string& errorFile) {
    std::vector<std::string> words = {WM_EDITOR_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = -1;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class SecondStartTest : public ImportWhileRunningTest {
  protected:
    void SetUp() override {
        ImportWhileRunningTest::SetUp();
        // What main does for the first start: the lock, and the listener that feeds the main loop.
        instance = SingleInstance::acquire(home());
        ASSERT_TRUE(instance);
        delegate->singleInstance = instance;
        ASSERT_TRUE(instance->startListening([](const std::string& path) {
            ui::RunLoop::main().postFromAnyThread([path] { ui::Application::shared().openFile(path); });
        }));
    }
    void TearDown() override {
        instance.reset();
        ImportWhileRunningTest::TearDown();
    }
    std::string errors() const {
        const auto bytes = ui::Files::readFile(home() + "/second.err", 4096);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    std::shared_ptr<SingleInstance> instance;
};

TEST_F(SecondStartTest, FileHandedOverByASecondStartIsImported) {
    const std::string incoming = writeProjectFile(home() + "/in/Handed.Wiremark", "Handed");
    // It returns once the running editor has taken the path (or gives up after 10 s).
    EXPECT_EQ(startSecondEditor({incoming}, home() + "/second.err"), 0) << errors();
    // The path was posted before it was acknowledged: the next turn of the loop has it.
    runFor(0.01);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Wiremark"});
    runFor(kImportSeconds);
    EXPECT_EQ(store().currentProject->name, "Handed");
    EXPECT_EQ(store().projectIds.size(), 2u);
    EXPECT_TRUE(ui::Files::fileExists(incoming));
}

TEST_F(SecondStartTest, SecondStartWithoutAFileSaysTheEditorRunsAndEnds) {
    EXPECT_EQ(startSecondEditor({}, home() + "/second.err"), 1);
    EXPECT_NE(errors().find("already running"), std::string::npos) << errors();
    runFor(0.5);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{});
    // Neither the crash flag nor the state of the running editor was touched by the second.
    EXPECT_EQ(store().projectIds.size(), 1u);
}

}  // namespace
}  // namespace wm::testing
