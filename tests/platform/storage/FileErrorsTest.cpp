// Failed writes and reads say why (the errno of the step that failed), and a failed write leaves
// the old file whole and nothing else behind, on each way a disk can refuse.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/storage/Files.h"
#include "tests/platform/storage/ChildProcess.h"
#include "tests/platform/storage/LimitedDisk.h"
#include "tests/platform/storage/TempFolder.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += n + ",";
    return out;
}

// Every entry of folder, hidden ones included.
std::vector<std::string> everythingIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an empty list here instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    // Directory entries come in no fixed order, so without the sort two listings of an unchanged
    // folder could compare unequal.
    std::sort(names.begin(), names.end());
    return names;
}

struct WriteCase {
    const char* name;
    // Makes writing into folder fail as the case says (in the child); false when the machine
    // cannot do that.
    std::function<bool(const std::string& folder)> limit;
    // The file written, relative to the folder.
    const char* target;
    int error;
    friend std::ostream& operator<<(std::ostream& out, const WriteCase& k) { return out << k.name; }
};

class FailedWriteTest : public ::testing::TestWithParam<WriteCase> {};

// The parent builds the folder, the child puts the limit in force and tries the write, and the
// parent then judges the child's report. The expectations wait for the parent because a failed one
// inside the fork would be lost with it.
TEST_P(FailedWriteTest, SaysWhyAndLeavesTheOldFileAndNothingElse) {
    const WriteCase& k = GetParam();
    TempFolder dir;
    const std::string folder = dir / "Documents";
    ASSERT_TRUE(ui::Files::createFolders(folder + "/sub.Wiremark"));
    const Bytes old(3000, 'o');
    ASSERT_TRUE(ui::Files::writeAtomically(folder + "/kept.Wiremark", old));

    // Capturing by reference works because the constructor runs the body itself, on the child's
    // own copy of this test's memory; what the child changes there does not come back.
    ChildProcess child([&](const ChildProcess::Report& report) {
        // Leaving before the first report line lets the parent tell a machine that cannot set the
        // limit from a write that went wrong.
        if (!k.limit(folder)) return ChildProcess::kUnavailable;
        // Taken only once the limit is in force, since a mount over the folder can change what it
        // lists.
        const std::vector<std::string> before = everythingIn(folder);
        std::error_code error;
        const bool wrote = ui::Files::writeAtomically(folder + "/" + k.target, Bytes(200000, 'n'), error);
        report.line("wrote\t" + std::to_string(wrote));
        report.line("error\t" + std::to_string(error.value()));
        // readFile gives an optional, so a file that cannot be read counts as different and
        // reports 0.
        report.line("kept\t" + std::to_string(ui::Files::readFile(folder + "/kept.Wiremark") == old));
        report.line("same listing\t" + std::to_string(everythingIn(folder) == before));
        report.line("listing\t" + joined(everythingIn(folder)));
        return 0;
    });
    ASSERT_TRUE(child.started());
    // The pipe is drained before the exit code is asked for: a child blocked on a full pipe would
    // not end, and waiting for it first would hang.
    const std::vector<std::string> lines = child.lines();
    const int code = child.exitCode();
    if (code == ChildProcess::kUnavailable) GTEST_SKIP() << "this machine cannot make " << k.name;
    ASSERT_EQ(code, 0);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "wrote\t0");
    EXPECT_EQ(lines[1], "error\t" + std::to_string(k.error)) << std::strerror(k.error);
    EXPECT_EQ(lines[2], "kept\t1");
    EXPECT_EQ(lines[3], "same listing\t1") << lines[4];
}

bool nothing(const std::string&) { return true; }

// The last argument makes each case's name part of the test's name, so the names must be unique
// and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedWriteTest,
    ::testing::Values(WriteCase{"FileSizeLimit",
                                [](const std::string&) { return limited_disk::limitFileSize(4096); },
                                "kept.Wiremark", EFBIG},
                      WriteCase{"FullFileSystem",
                                [](const std::string& folder) {
                                    // The order matters: the private mount namespace comes first,
                                    // and when it is refused && keeps the mount from being tried
                                    // at all.
                                    return limited_disk::enterPrivateMounts() &&
                                           limited_disk::mountFullFileSystemOver(folder, 256 * 1024);
                                },
                                "kept.Wiremark", ENOSPC},
                      WriteCase{"ReadOnlyFileSystem",
                                [](const std::string& folder) {
                                    return limited_disk::enterPrivateMounts() &&
                                           limited_disk::mountReadOnly(folder);
                                },
                                "kept.Wiremark", EROFS},
                      // The rename is what fails here: a folder stands under the name.
                      WriteCase{"FolderInThePlace", nothing, "sub.Wiremark", EISDIR},
                      WriteCase{"MissingFolder", nothing, "none/new.Wiremark", ENOENT},
                      WriteCase{"FileForAFolder", nothing, "kept.Wiremark/new.Wiremark", ENOTDIR},
                      WriteCase{"NoFileName", nothing, "sub.Wiremark/", EINVAL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileErrors, ReadingSaysWhyThereIsNothing) {
    TempFolder dir;
    ASSERT_TRUE(ui::Files::writeAtomically(dir / "f", std::string("12345")));
    // Nobody writes to this fifo, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_TRUE(ui::Files::createFolders(dir / "folder"));
    struct Case {
        std::string path;
        std::size_t maxBytes;
        int error;
    };
    // The file f holds 5 bytes and the limit is inclusive: 5 reads it, 4 gives EFBIG and no
    // shortened contents. The path f/inside uses a file as if it were a folder, hence ENOTDIR.
    const Case cases[] = {
        {dir / "f", 5, 0},
        {dir / "f", 4, EFBIG},
        {dir / "none", 100, ENOENT},
        {dir / "f/inside", 100, ENOTDIR},
        {dir / "folder", 100, EISDIR},
        {dir / "fifo", 100, EINVAL},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        std::error_code error = std::make_error_code(std::errc::interrupted);  // cleared on success
        const auto bytes = ui::Files::readFile(k.path, k.maxBytes, error);
        EXPECT_EQ(bytes.has_value(), k.error == 0);
        EXPECT_EQ(error.value(), k.error);
    }
}

TEST(FileErrors, CreatingFilesIsProbedWithoutLeavingAnything) {
    TempFolder dir;
    std::error_code error;
    EXPECT_TRUE(ui::Files::canCreateFilesIn(dir.path, error));
    EXPECT_FALSE(error);
    EXPECT_TRUE(everythingIn(dir.path).empty());
    EXPECT_FALSE(ui::Files::canCreateFilesIn(dir / "missing", error));
    EXPECT_EQ(error.value(), ENOENT);

    ChildProcess child([&](const ChildProcess::Report& report) {
        if (!limited_disk::enterPrivateMounts() || !limited_disk::mountReadOnly(dir.path))
            return ChildProcess::kUnavailable;
        std::error_code e;
        const bool can = ui::Files::canCreateFilesIn(dir.path, e);
        report.line(std::to_string(can) + "\t" + std::to_string(e.value()));
        return 0;
    });
    const std::vector<std::string> lines = child.lines();
    const int code = child.exitCode();
    if (code == ChildProcess::kUnavailable) GTEST_SKIP() << "no read-only mount on this machine";
    // exitCode gives -1 when the fork failed or a signal ended the child, and 1 when the body
    // threw, so the line is compared only after a full run.
    ASSERT_EQ(code, 0);
    EXPECT_EQ(lines, std::vector<std::string>{"0\t" + std::to_string(EROFS)});
}

}  // namespace
