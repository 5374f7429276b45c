// The zip writer read back with Python's zipfile: entries, names, dates, and what is left on disk
// when writing fails or is given up.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "export/ZipArchive.h"
#include "platform/testing/AppHarness.h"
#include "tests/model/ModelTestSupport.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Keeps the files of a test in the harness's home folder, reached through path(), and reads
// archives with a separate zip implementation, so that a mistake in the writer is not mirrored in
// the reader.
class ZipArchiveTest : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return harness.home() + "/" + name; }
    // name, size and date of each entry, as zipfile reads them, then its check.
    std::string listing(const std::string& zip) const {
        // testzip reads each entry against its checksum and returns the first bad name, or None,
        // which prints as "ok".
        const std::string code =
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "for i in z.infolist(): print(i.filename, i.file_size, '%04d-%02d-%02d' % i.date_time[:3], "
            "i.compress_type)\n"
            "print('bad' if z.testzip() else 'ok')\n";
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before python3 starts.
        std::ofstream(path("list.py")) << code;
        return testing::runCommand("python3 '" + path("list.py") + "' '" + zip + "'");
    }

    ui::testing::AppHarness harness;
};

TEST_F(ZipArchiveTest, EntriesReadBackWithTheirNamesDatesAndBytes) {
    std::ofstream(path("a.txt")) << std::string(100000, 'a');
    std::tm date{};
    // tm_year counts from 1900 and tm_mon from 0, so these fields mean 2024-03-14. Noon keeps the
    // day the same even if mktime shifts the hour for summer time.
    date.tm_year = 2024 - 1900;
    date.tm_mon = 2;
    date.tm_mday = 14;
    date.tm_hour = 12;
    const std::time_t when = std::mktime(&date);
    fs::last_write_time(path("a.txt"), fs::file_time_type::clock::now());
    ZipArchive zip(path("out.zip"));
    ASSERT_TRUE(zip.isOpen());
    EXPECT_TRUE(zip.addFile(path("a.txt"), "Plan - Page 1.jpg"));
    EXPECT_TRUE(zip.addData({'<', 'm', '/', '>'}, "Grüße - Page 2.bmml", when));
    EXPECT_TRUE(zip.addData({}, "empty", when));
    ASSERT_TRUE(zip.close());
    const std::string listed = listing(path("out.zip"));
    // The space after the number makes sure the whole size matches. The date is not compared for
    // this entry.
    EXPECT_NE(listed.find("Plan - Page 1.jpg 100000 "), std::string::npos) << listed;
    // The four bytes are "<m/>", and the final 8 is zipfile's number for deflate.
    EXPECT_NE(listed.find("Grüße - Page 2.bmml 4 2024-03-14 8"), std::string::npos) << listed;
    EXPECT_NE(listed.find("empty 0 2024-03-14"), std::string::npos) << listed;
    // The newline in front ties "ok" to a line of its own, so an entry name cannot match by
    // chance.
    EXPECT_NE(listed.find("\nok\n"), std::string::npos) << listed;
}

TEST_F(ZipArchiveTest, OnlyPlainFileNamesBecomeEntries) {
    struct Case {
        const char* name;
        bool plain;
    };
    // A leading dot alone is accepted, as in ".hidden"; only the whole names "." and ".." are
    // refused.
    const Case cases[] = {
        {"Plan - Page 1.jpg", true},
        {".hidden", true},
        {"..", false},
        {".", false},
        {"", false},
        {"../x", false},
        {"/etc/x", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:x", false},
        {"a\nb", false},
        {"a\x7f", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ZipArchive::isPlainEntryName(c.name), c.plain) << c.name;

    ZipArchive zip(path("refused.zip"));
    EXPECT_FALSE(zip.addData({'x'}, "../escape", 0));
    // "fine" is a plain name, so its refusal can come only from the failed step before it.
    EXPECT_FALSE(zip.addData({'x'}, "fine", 0)) << "an archive with a failed step takes nothing more";
    EXPECT_FALSE(zip.close());
    EXPECT_FALSE(fs::exists(path("refused.zip"))) << "a failed archive leaves no file";
}

TEST_F(ZipArchiveTest, AGivenUpOrUnwritableArchiveLeavesNothingAndALinkIsReplaced) {
    {
        // close is not called, so leaving the scope gives the archive up and its destructor has to
        // clean up.
        ZipArchive zip(path("dropped.zip"));
        EXPECT_TRUE(zip.addData({'x'}, "x", 0));
    }
    EXPECT_FALSE(fs::exists(path("dropped.zip")));

    EXPECT_FALSE(ZipArchive(path("missing/folder.zip")).isOpen());
    ZipArchive unreadable(path("u.zip"));
    EXPECT_FALSE(unreadable.addFile(path("no such file"), "x"));

    std::ofstream(path("target")) << "keep";
    // If the writer followed the link, target would be overwritten. The checks below want a real
    // file in the link's place and the old content untouched.
    fs::create_symlink(path("target"), path("link.zip"));
    ZipArchive zip(path("link.zip"));
    ASSERT_TRUE(zip.addData({'x'}, "x", 0));
    ASSERT_TRUE(zip.close());
    EXPECT_FALSE(fs::is_symlink(path("link.zip")));
    std::ifstream target(path("target"));
    std::string kept;
    target >> kept;
    EXPECT_EQ(kept, "keep");
}

}  // namespace
}  // namespace wm
