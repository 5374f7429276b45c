// Saves cut short by a kill at any moment. A child process forked from the running editor saves
// the open project over and over, between two states, and is killed after a random delay; after
// every kill the project file must read and hold one of the two states, no other file may have
// changed, and the next start must clear away whatever temporary files the kills left.
//
// The moments are random, what is checked is not: every outcome of any moment must pass. The
// seed is printed; WM_KILL_SEED=n repeats a run's moments and WM_KILL_COUNT=n sets the number
// of kills.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "platform/base/StringUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/storage/ChildProcess.h"

namespace wm::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".wm-write-";

unsigned long envNumber(const char* name, unsigned long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoul(v, nullptr, 10) : fallback;
}

class KillDuringSaveTest : public AppFixture {
  protected:
    // Every file under the home but the project the kills save into, and the temporary files.
    std::map<std::string, Bytes> otherFiles(const std::string& saved) const {
        std::map<std::string, Bytes> files;
        for (const auto& e : fs::recursive_directory_iterator(home())) {
            if (!e.is_regular_file() || e.path() == saved) continue;
            if (e.path().filename().string().starts_with(kTemporaryPrefix)) continue;
            files[e.path().string()] = ui::Files::readFile(e.path().string()).value_or(Bytes{});
        }
        return files;
    }

    int temporaryFiles() const {
        int n = 0;
        for (const auto& e : fs::recursive_directory_iterator(home()))
            n += e.path().filename().string().starts_with(kTemporaryPrefix);
        return n;
    }

    // The two states the saves alternate between; the pages' names are long, so that a save
    // spends a good part of its time writing.
    void setState(bool edited) {
        int n = 0;
        for (const auto& page : store().currentProject->pages)
            page->name = std::string(64 * 1024, edited ? 'e' : 'o') + std::to_string(n++);
    }
};

TEST_F(KillDuringSaveTest, EveryProjectFileHoldsTheOldOrTheNewState) {
    const unsigned long kills = envNumber("WM_KILL_COUNT", 120);
    const unsigned long seed = envNumber("WM_KILL_SEED", std::random_device{}());
    std::cout << "kill moments from seed " << seed << " (WM_KILL_SEED=" << seed << " repeats them)\n";
    RecordProperty("seed", std::to_string(seed));

    writeProjectFile(documentPath("Beta2.Wiremark"), "Beta", 2);
    writeProjectFile(documentPath("Gamma3.Wiremark"), "Gamma", 1);
    ASSERT_TRUE(ui::Files::writeAtomically(documentPath("notes.txt"), std::string("not a project")));
    ASSERT_TRUE(ui::Files::writeAtomically(ui::AppFolders::temporary() + "/export.pdf", std::string("%PDF")));
    startOnSavedPage("Alpha", 4);
    const std::string saved = documentPath("Alpha1.Wiremark");
    ASSERT_EQ(store().currentProject->projectId, "Alpha1.Wiremark");

    setState(true);
    const Bytes edited = ProjectArchive::archivedData(*store().currentProject);
    setState(false);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(store().saveCurrentProject());
    const auto saveTime = std::chrono::steady_clock::now() - started;
    const Bytes original = ui::Files::readFile(saved).value_or(Bytes{});
    ASSERT_EQ(ProjectArchive::archivedData(*store().currentProject), original);  // saves are repeatable
    ASSERT_NE(original, edited);
    const auto others = otherFiles(saved);

    // The delays spread over a few saves of this machine (however busy it is); that only
    // spreads the moments, it decides nothing that is checked.
    using us = std::chrono::microseconds;
    const auto spread = std::clamp(std::chrono::duration_cast<us>(saveTime) * 4, us(500), us(100000));
    std::mt19937_64 moments(seed);
    std::uniform_int_distribution<long> delay(0, spread.count());
    int editedOnFile = 0;
    for (unsigned long kill = 0; kill < kills; ++kill) {
        const us wait(delay(moments));
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(wait.count()) +
                     " us, seed " + std::to_string(seed));
        ChildProcess child([&](const ChildProcess::Report& report) {
            report.write("r");
            for (bool next = true;; next = !next) {
                setState(next);
                store().saveCurrentProject();
            }
            return 0;
        });
        ASSERT_TRUE(child.started());
        ASSERT_EQ(child.read(1), "r");
        std::this_thread::sleep_for(wait);
        child.kill(SIGKILL);
        const int status = child.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        const auto bytes = ui::Files::readFile(saved);
        ASSERT_TRUE(bytes == original || bytes == edited) << (bytes ? bytes->size() : 0) << " bytes";
        editedOnFile += bytes == edited;
    }
    std::cout << kills << " kills: " << editedOnFile << " left the edited state, " << temporaryFiles()
              << " temporary files left\n";

    // Each file reads; the one saved into holds one of its two states whole.
    for (const char* id : {"Alpha1.Wiremark", "Beta2.Wiremark", "Gamma3.Wiremark"}) {
        SCOPED_TRACE(id);
        std::shared_ptr<Project> project;
        EXPECT_NO_THROW(project = ProjectArchive::readProjectFile(documentPath(id)));
        ASSERT_TRUE(project);
    }
    const auto alpha = ProjectArchive::readProjectFile(saved);
    ASSERT_EQ(alpha->pages.size(), 4u);
    const char first = alpha->pages.front()->name.front();
    for (const auto& p : alpha->pages) EXPECT_EQ(p->name.front(), first);
    EXPECT_EQ(otherFiles(saved), others);

    // The next start, as after any kill, clears away what the kills left.
    relaunch();
    EXPECT_EQ(temporaryFiles(), 0);
    for (const auto& [path, bytes] : others) {
        // The defaults change with the start itself; every other file stays as it was.
        if (path.ends_with("/Defaults.plist")) continue;
        EXPECT_EQ(ui::Files::readFile(path), bytes) << path;
    }
    const auto reread = ui::Files::readFile(saved);
    EXPECT_TRUE(reread == original || reread == edited);
}

}  // namespace
}  // namespace wm::testing
