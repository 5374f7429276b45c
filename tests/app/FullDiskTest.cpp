// Saving, importing and starting on a disk that takes nothing more: under a file-size limit and
// on a small file system that is full (where this machine can make one), and in a home that
// cannot be written at all. Each run happens in a child process, so that the limit or the mount
// stays there; the child reports what a person was told and what the files hold.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "canvas/PageView.h"
#include "platform/base/StringUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/storage/ChildProcess.h"
#include "tests/platform/storage/LimitedDisk.h"

namespace wm::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

enum class Limit { FileSize, FullFileSystem };

struct LimitCase {
    const char* name;
    Limit limit;
    const char* cause;  // the sentence the alert ends with
    friend std::ostream& operator<<(std::ostream& out, const LimitCase& k) { return out << k.name; }
};

// What a child reports: the alerts in order, whether every file of the Documents folder is as
// it was (none added, none gone, each byte-identical) and the open project.
struct Outcome {
    std::vector<ModelAlert> alerts;
    bool documentsUnchanged = false;
    std::string openProject;
    std::string listing;
};

class FullDiskTest : public AppFixture {
  protected:
    using Scenario = std::function<void()>;

    static std::map<std::string, Bytes> filesIn(const std::string& folder) {
        std::map<std::string, Bytes> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            files[e.path().filename().string()] = ui::Files::readFile(e.path().string()).value_or(Bytes{});
        return files;
    }

    // Runs scenario in a child, once setUp has made writing into the home fail; nullopt when
    // the machine cannot do what setUp asks.
    std::optional<Outcome> runInChild(const std::function<bool()>& setUp, const Scenario& scenario) {
        ChildProcess child([&](const ChildProcess::Report& report) {
            if (!setUp()) return ChildProcess::kUnavailable;
            const auto before = filesIn(documents());
            scenario();
            for (const auto& a : raisedAlerts()) report.line("alert\t" + a.title + "\t" + a.message);
            report.line(std::string("unchanged\t") + (filesIn(documents()) == before ? "1" : "0"));
            std::string listing;
            for (const auto& [name, bytes] : filesIn(documents())) listing += name + " ";
            report.line("listing\t" + listing);
            const bool open = delegate && delegate->viewController && store().currentProject && page() &&
                              page()->pageView && page()->pageView->superview();
            report.line("open\t" + (open ? store().currentProject->name : std::string()));
            return 0;
        });
        if (!child.started()) return std::nullopt;
        const std::vector<std::string> lines = child.lines();
        const int code = child.exitCode();
        if (code == ChildProcess::kUnavailable) return std::nullopt;
        EXPECT_EQ(code, 0);
        Outcome out;
        for (const auto& line : lines) {
            const auto tab = line.find('\t');
            const std::string key = line.substr(0, tab);
            const std::string rest = tab == std::string::npos ? "" : line.substr(tab + 1);
            if (key == "alert") {
                const auto second = rest.find('\t');
                out.alerts.push_back({rest.substr(0, second), rest.substr(second + 1), "OK"});
            } else if (key == "unchanged") {
                out.documentsUnchanged = rest == "1";
            } else if (key == "open") {
                out.openProject = rest;
            } else if (key == "listing") {
                out.listing = rest;
            } else {
                ADD_FAILURE() << line;
            }
        }
        return out;
    }

    std::function<bool()> limited(Limit limit) const {
        return [this, limit] {
            if (limit == Limit::FileSize) return limited_disk::limitFileSize(1024);
            return limited_disk::enterPrivateMounts() &&
                   limited_disk::mountFullFileSystemOver(documents(), 512 * 1024);
        };
    }

    void saveAlphaAsCurrent() {
        writeProjectFile(documentPath("Alpha1.Wiremark"), "Alpha", 2);
        saveStateForNextRun([](StateManager& s) {
            s.currentProjectId = "Alpha1.Wiremark";
            s.appViewState = AppViewState::PageView;
            s.hasSeenSplashForVersion = kAppVersion;
            s.hasDoneFileMgmt = true;
        });
    }
};

class FullDiskCaseTest : public FullDiskTest, public ::testing::WithParamInterface<LimitCase> {
  protected:
    ModelAlert error(const std::string& message) const {
        return {"Error", message + " " + GetParam().cause, "OK"};
    }
};

TEST_P(FullDiskCaseTest, FailedSaveKeepsTheEarlierFileAndSaysWhyOnce) {
    saveAlphaAsCurrent();
    start();
    const auto outcome = runInChild(limited(GetParam().limit), [&] {
        page()->name = std::string(4000, 'n');  // an edit the file has not seen
        app().resignActive();
        app().becomeActive();
        app().resignActive();
    });
    if (!outcome) GTEST_SKIP() << "this machine cannot make " << GetParam().name;
    EXPECT_EQ(outcome->alerts, std::vector<ModelAlert>{error("Could not save the project.")});
    EXPECT_TRUE(outcome->documentsUnchanged) << outcome->listing;
    EXPECT_EQ(outcome->openProject, "Alpha");
}

TEST_P(FullDiskCaseTest, FailedImportSaysWhyAndOpensTheSavedProject) {
    saveAlphaAsCurrent();
    const std::string incoming = writeProjectFile(home() + "/in/Mail.Wiremark", "Received", 3);
    const auto outcome = runInChild(limited(GetParam().limit), [&] { start(incoming); });
    if (!outcome) GTEST_SKIP() << "this machine cannot make " << GetParam().name;
    ASSERT_FALSE(outcome->alerts.empty());
    EXPECT_EQ(outcome->alerts.front(), error("Could not import Wiremark Project File."));
    EXPECT_TRUE(outcome->documentsUnchanged) << outcome->listing;
    EXPECT_EQ(outcome->openProject, "Alpha");
}

TEST_P(FullDiskCaseTest, FirstStartSaysOnceThatTheProjectCannotBeSaved) {
    const auto outcome = runInChild(limited(GetParam().limit), [&] {
        start();
        app().resignActive();  // and a later save stays quiet: the person knows
    });
    if (!outcome) GTEST_SKIP() << "this machine cannot make " << GetParam().name;
    EXPECT_EQ(outcome->alerts, std::vector<ModelAlert>{error("Could not save the project.")});
    EXPECT_TRUE(outcome->documentsUnchanged) << outcome->listing;
    EXPECT_TRUE(ui::hasPrefix(outcome->openProject, "Untitled ")) << outcome->openProject;
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskCaseTest,
                         ::testing::Values(LimitCase{"FileSizeLimit", Limit::FileSize,
                                                     "The file would be larger than the system allows."},
                                           LimitCase{"FullFileSystem", Limit::FullFileSystem,
                                                     "The disk is full."}),
                         [](const auto& info) { return std::string(info.param.name); });

// A received file that this user may not read says so; a missing or damaged one only that it
// could not be imported (the other cases are the launch file tests').
TEST_F(FullDiskTest, UnreadableImportSaysWhy) {
    saveAlphaAsCurrent();
    const std::string incoming = writeProjectFile(home() + "/in/Mail.Wiremark", "Received");
    // Root reads everything, except, in a user namespace, files of users outside it.
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(incoming.c_str(), root ? 0600 : 0), 0);
    if (root) {
        ASSERT_EQ(::chown(incoming.c_str(), 54321, 54321), 0);
    }
    const auto outcome = runInChild(
        [&] {
            if (root && !limited_disk::enterPrivateMounts()) return false;
            const int fd = ::open(incoming.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            return fd < 0 && errno == EACCES;
        },
        [&] { start(incoming); });
    if (!outcome) GTEST_SKIP() << "this machine cannot make a file unreadable for its tests";
    ASSERT_FALSE(outcome->alerts.empty());
    EXPECT_EQ(
        outcome->alerts.front(),
        (ModelAlert{"Error",
                    "Could not import Wiremark Project File. The file cannot be read (permission denied).",
                    "OK"}));
    EXPECT_TRUE(outcome->documentsUnchanged) << outcome->listing;
    EXPECT_EQ(outcome->openProject, "Alpha");
}

// A home nobody may write is told at the start, once, and not again at each save.
TEST_F(FullDiskTest, HomeThatCannotBeWrittenIsToldAtTheStartOnce) {
    for (const bool firstStart : {true, false}) {
        SCOPED_TRACE(firstStart ? "first start" : "saved project");
        if (!firstStart) saveAlphaAsCurrent();
        const auto outcome = runInChild(
            [&] {
                if (limited_disk::enterPrivateMounts() && limited_disk::mountReadOnly(home())) return true;
                // Without namespaces a user who is not root can still be refused by the mode.
                return ::geteuid() != 0 && ::chmod(documents().c_str(), 0555) == 0 &&
                       ::chmod(home().c_str(), 0555) == 0;
            },
            [&] {
                start();
                if (store().currentProject) page()->name = "Edited";
                app().resignActive();
                runFor(1.0);
                app().becomeActive();
                runFor(1.0);
                app().resignActive();
            });
        ::chmod(home().c_str(), 0755);
        ::chmod(documents().c_str(), 0755);
        if (!outcome) GTEST_SKIP() << "this machine cannot make a folder read-only for its tests";
        ASSERT_EQ(outcome->alerts.size(), 1u);
        const std::string& message = outcome->alerts[0].message;
        EXPECT_EQ(outcome->alerts[0].title, "Error");
        EXPECT_TRUE(ui::hasPrefix(message, "Projects cannot be saved in " + home() + ". ")) << message;
        EXPECT_TRUE(message.ends_with(" The disk is read-only.") ||
                    message.ends_with(" The folder cannot be written (permission denied)."))
            << message;
        EXPECT_TRUE(outcome->documentsUnchanged) << outcome->listing;
        EXPECT_EQ(outcome->openProject.empty(), false);
        if (!firstStart) {
            EXPECT_EQ(outcome->openProject, "Alpha");
        }
    }
}

}  // namespace
}  // namespace wm::testing
