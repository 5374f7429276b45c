/*
 * Checks ui::Files against a real file system: replacing a file as a whole, clearing up after
 * interrupted saves, bounded reads, listing and removal. Each test builds its state in a fresh
 * TempFolder, acts through ui::Files and then looks at the result, often with a separate directory
 * listing, so a stray file shows even when the call reports success. Where links matter, a second
 * TempFolder stands for the world outside. The file size limit and the signal setting belong to
 * the whole process, so the test that changes them puts them back before it checks the outcome.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>

#include <csignal>
#include <filesystem>

#include "platform/storage/Files.h"
#include "tests/platform/storage/TempFolder.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Goes through std::filesystem, not ui::Files::listDirectory, so hidden files, folders and links
// show up too. A folder that cannot be opened throws and fails the test.
std::vector<std::string> everythingIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempFolder dir;
    const std::string path = dir / "project.Wiremark";
    ASSERT_TRUE(ui::Files::writeAtomically(path, std::string("old")));
    ASSERT_TRUE(ui::Files::writeAtomically(path, bytesOf("new contents")));
    EXPECT_EQ(ui::Files::readFile(path), bytesOf("new contents"));
    // Empty contents are a real replacement: the file must then read as an empty vector, which
    // differs from the nullopt of a missing file.
    ASSERT_TRUE(ui::Files::writeAtomically(path, Bytes{}));
    EXPECT_EQ(ui::Files::readFile(path), Bytes{});
    EXPECT_EQ(everythingIn(dir.path), (std::vector<std::string>{"project.Wiremark"}));
}

TEST(Files, FailedAtomicWritesLeaveTheOldFileWhole) {
    TempFolder dir;
    const std::string path = dir / "kept.Wiremark";
    ASSERT_TRUE(ui::Files::writeAtomically(path, std::string("the old file")));

    // Writing fails half way: the file size limit stops the temporary file at 4 KB.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered; an unprivileged process could not raise a lowered hard limit
    // again.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    // The result is kept for later so that no expectation runs, or prints into a file, under the
    // small limit.
    const bool wrote = ui::Files::writeAtomically(path, Bytes(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(ui::Files::readFile(path), bytesOf("the old file"));
    EXPECT_EQ(everythingIn(dir.path), (std::vector<std::string>{"kept.Wiremark"}));

    // The rename fails: the target is a folder, which stays as it was.
    const std::string folder = dir / "folder.Wiremark";
    ASSERT_TRUE(ui::Files::createFolders(folder));
    ASSERT_TRUE(ui::Files::writeAtomically(folder + "/inside", std::string("inside")));
    EXPECT_FALSE(ui::Files::writeAtomically(folder, std::string("x")));
    EXPECT_EQ(ui::Files::readFile(folder + "/inside"), bytesOf("inside"));
    EXPECT_EQ(everythingIn(dir.path), (std::vector<std::string>{"folder.Wiremark", "kept.Wiremark"}));

    // No temporary file can be made: the folder does not exist.
    EXPECT_FALSE(ui::Files::writeAtomically(dir / "missing/file", std::string("x")));
    EXPECT_FALSE(ui::Files::writeAtomically("", std::string("x")));
}

TEST(Files, InterruptedWritesAreRemovedAndNothingElse) {
    TempFolder dir;
    TempFolder outside;
    const std::string target = outside / "elsewhere";
    ASSERT_TRUE(ui::Files::writeAtomically(target, std::string("not ours")));
    struct Entry {
        const char* name;
        enum { File, Folder, Link } kind;
        bool removed;
    };
    // Only .wm-write- with exactly six characters after it counts: a1B2c3 and zzzzzz go, while
    // toolong has seven and short has five. The name ending in folder fits too but belongs to a
    // folder, which stays.
    const Entry entries[] = {
        {".wm-write-a1B2c3", Entry::File, true},    {".wm-write-zzzzzz", Entry::Link, true},
        {".wm-write-folder", Entry::Folder, false}, {".wm-write-toolong", Entry::File, false},
        {".wm-write-short", Entry::File, false},    {"wm-write-a1B2c3", Entry::File, false},
        {".wm-other-a1B2c3", Entry::File, false},   {"project.Wiremark", Entry::File, false},
    };
    std::vector<std::string> kept;
    for (const auto& e : entries) {
        const std::string path = dir / e.name;
        if (e.kind == Entry::Folder) {
            ASSERT_TRUE(ui::Files::createFolders(path));
        } else if (e.kind == Entry::Link) {
            std::filesystem::create_symlink(target, path);
        } else {
            ASSERT_TRUE(ui::Files::writeAtomically(path, std::string("half a save")));
        }
        if (!e.removed) kept.push_back(e.name);
    }
    // everythingIn sorts its names, so the expected ones must be in the same order to compare
    // equal.
    std::sort(kept.begin(), kept.end());
    // Two entries go, the file and the symbolic link; the link's target is read below to show that
    // it was not followed.
    EXPECT_EQ(ui::Files::removeInterruptedWrites(dir.path), 2);
    EXPECT_EQ(everythingIn(dir.path), kept);
    EXPECT_EQ(ui::Files::readFile(target), bytesOf("not ours"));
    EXPECT_EQ(ui::Files::removeInterruptedWrites(dir.path), 0);
    EXPECT_EQ(ui::Files::removeInterruptedWrites(dir / "missing"), 0);
}

TEST(Files, ReadFileOnlyReadsRegularFilesWithinTheLimit) {
    TempFolder dir;
    ASSERT_TRUE(ui::Files::writeAtomically(dir / "f", std::string("12345")));
    EXPECT_EQ(ui::Files::readFile(dir / "f", 5), bytesOf("12345"));
    // One byte over the limit gives nullopt, not the first four bytes.
    EXPECT_EQ(ui::Files::readFile(dir / "f", 4), std::nullopt);
    EXPECT_EQ(ui::Files::readFile(dir / "nothing"), std::nullopt);
    EXPECT_EQ(ui::Files::readFile(dir.path), std::nullopt);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(ui::Files::readFile(dir / "fifo"), std::nullopt);  // and does not block
}

TEST(Files, ListingIsSortedBytewiseAndStaysInTheFolder) {
    TempFolder dir;
    TempFolder outside;
    for (const char* name : {"b.Wiremark", "a.Wiremark", "\xC3\xA9.Wiremark", "Z.Wiremark", "notes.txt",
                             ".hidden.Wiremark", "a.Wiremark.bak"}) {
        ASSERT_TRUE(ui::Files::writeAtomically(dir / name, std::string("x")));
    }
    ASSERT_TRUE(ui::Files::createFolders(dir / "sub.Wiremark"));
    ASSERT_TRUE(ui::Files::writeAtomically(dir / "sub.Wiremark/deep.Wiremark", std::string("x")));
    ASSERT_TRUE(ui::Files::writeAtomically(outside / "far.Wiremark", std::string("x")));
    std::filesystem::create_directory_symlink(outside.path, dir / "link.Wiremark");

    // Bytewise: "." < "Z" < "a" < "b" < 0xC3.
    EXPECT_EQ(ui::Files::listDirectory(dir.path, ".Wiremark"),
              (std::vector<std::string>{".hidden.Wiremark", "Z.Wiremark", "a.Wiremark", "b.Wiremark",
                                        "\xC3\xA9.Wiremark"}));
    // Without a suffix the count is 7: the five above plus notes.txt and a.Wiremark.bak. The
    // folder and the link to a folder are left out although their names end in .Wiremark.
    EXPECT_EQ(ui::Files::listDirectory(dir.path).size(), 7u);
    EXPECT_TRUE(ui::Files::listDirectory(dir / "missing").empty());
}

TEST(Files, RemovingStaysInsideTheFolder) {
    TempFolder dir;
    TempFolder outside;
    const std::string tmp = dir / "tmp";
    // Two levels of folders, so that emptying tmp has to work from the inside out.
    ASSERT_TRUE(ui::Files::createFolders(tmp + "/nested/deeper"));
    ASSERT_TRUE(ui::Files::writeAtomically(tmp + "/nested/deeper/a.png", std::string("x")));
    ASSERT_TRUE(ui::Files::writeAtomically(tmp + "/export.pdf", std::string("x")));
    ASSERT_TRUE(ui::Files::writeAtomically(outside / "keep.txt", std::string("keep")));
    std::filesystem::create_directory_symlink(outside.path, tmp + "/link");
    ASSERT_TRUE(ui::Files::writeAtomically(dir / "sibling.txt", std::string("x")));

    EXPECT_TRUE(ui::Files::removeContentsOfFolder(tmp));
    EXPECT_TRUE(ui::Files::isDirectory(tmp));
    EXPECT_TRUE(everythingIn(tmp).empty());
    EXPECT_EQ(ui::Files::readFile(outside / "keep.txt"), bytesOf("keep"));  // the link went, not its target
    EXPECT_TRUE(ui::Files::fileExists(dir / "sibling.txt"));
    // A missing folder is a success, as there is nothing to empty, while an empty path is refused.
    EXPECT_TRUE(ui::Files::removeContentsOfFolder(dir / "missing"));
    EXPECT_FALSE(ui::Files::removeContentsOfFolder(""));

    EXPECT_TRUE(ui::Files::removeFile(dir / "sibling.txt"));
    EXPECT_FALSE(ui::Files::fileExists(dir / "sibling.txt"));
    // Unlike emptying a missing folder, removing a missing file answers false.
    EXPECT_FALSE(ui::Files::removeFile(dir / "sibling.txt"));
    EXPECT_FALSE(ui::Files::removeFile(tmp));  // never a folder
    EXPECT_TRUE(ui::Files::isDirectory(tmp));
}
