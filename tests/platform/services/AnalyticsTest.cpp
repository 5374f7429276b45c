/*
 * Checks that Analytics appends events to a log of JSON lines while a session with a key is
 * running, that it records nothing for a blank key, and that the key itself reaches neither the
 * disk nor the program's log. Each test works in the home directory of its own AppHarness, where
 * the log is analytics.log. Session state is static, so the fixture resets it around each test.
 * Python parses the log as an independent reader, so the format isn't judged by the code that
 * wrote it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Files.h"
#include "platform/testing/AppHarness.h"

using ui::Analytics;

namespace {

// One test searches files and log lines for this exact text, so it must be something no other
// output would contain by chance.
const std::string kKey = "ABCDEFGHIJ0123456789";

// A file that can't be opened reads as an empty string, so a check that some text is absent passes
// for a missing file too. Tests that rely on absence also check that the log exists or holds
// something.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each line of the log as Python's json module reads it: event, then "name=value" parameters,
// then the time as datetime reads it, separated by " | ".
std::vector<std::string> readWithPython(const std::string& path) {
    // The script prints each entry with json.dumps, which escapes line breaks and non-ASCII
    // letters. An entry therefore stays on one output line and reads the same in any locale.
    // Parameters and keys are sorted, so the order in which they were written doesn't matter.
    const std::string script =
        "import json,sys,datetime\n"
        "for line in open(sys.argv[1], encoding='utf-8'):\n"
        "    e = json.loads(line)\n"
        "    t = datetime.datetime.fromisoformat(e['time'].replace('Z', '+00:00'))\n"
        "    ps = ','.join(k + '=' + v for k, v in sorted(e['parameters'].items()))\n"
        "    print(json.dumps([e['event'], ps, str(t.tzinfo), sorted(e.keys())]))\n";
    const std::string scriptPath = path + ".py";
    ui::Files::writeAtomically(scriptPath, script);
    // Error output is merged in, so a Python failure shows up as lines in the failed comparison
    // instead of vanishing.
    FILE* pipe = ::popen(("python3 '" + scriptPath + "' '" + path + "' 2>&1").c_str(), "r");
    std::vector<std::string> lines;
    if (!pipe) return lines;
    std::array<char, 4096> buffer{};
    // A read takes at most 4095 characters, so a longer output line would come back as several
    // entries.
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        std::string line = buffer.data();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    ::pclose(pipe);
    return lines;
}

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Analytics::startSession("");
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed. It is set after the session reset, which keeps lines logged by
        // that call out of the list.
        ui::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        ui::setLogSink({});
        Analytics::startSession("");
    }

    ui::testing::AppHarness harness;
    std::vector<std::string> logged;
};

}  // namespace

TEST_F(AnalyticsTest, WithAKeyEventsAreAppendedAsJsonLines) {
    Analytics::startSession(kKey);
    EXPECT_TRUE(Analytics::isRecording());
    Analytics::logEvent("Access Tutorials Page");
    Analytics::logEvent("Add Control", {{"Control", "Button"}});
    // The quotes, line break, backslash, tab and control character must all be escaped in the log.
    // A raw line break would split the event in two, and the reader takes one event per line.
    Analytics::logEvent("Odd \"name\"\n\\ with\ttabs \x01",
                        {{"Page #", "3"}, {"quote\"key", "Grüße 🙂"}});
    Analytics::startSession(kKey);  // a second session start appends to the same log
    Analytics::logEvent("Create New Project", {{"Project #", "12"}});

    const std::string path = harness.home() + "/analytics.log";
    EXPECT_EQ(Analytics::logPath(), path);
    auto lines = readWithPython(path);
    const std::string keys = "[\"event\", \"parameters\", \"time\"]";
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "[\"Access Tutorials Page\", \"\", \"UTC\", " + keys + "]",
            "[\"Add Control\", \"Control=Button\", \"UTC\", " + keys + "]",
            "[\"Odd \\\"name\\\"\\n\\\\ with\\ttabs \\u0001\", \"Page #=3,quote\\\"key=Gr\\u00fc\\u00dfe "
            "\\ud83d\\ude42\", \"UTC\", " +
                keys + "]",
            "[\"Create New Project\", \"Project #=12\", \"UTC\", " + keys + "]",
        }));
}

TEST_F(AnalyticsTest, TheKeyIsWrittenNowhere) {
    Analytics::startSession(kKey);
    Analytics::logEvent("Email Page as PNG");
    Analytics::logEvent("Add Page", {{"Page #", "2"}});
    // Walks the whole home directory, not just the log, so a key kept in a settings file would be
    // found as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(harness.home())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(readAll(entry.path()).find(kKey), std::string::npos) << entry.path();
    }
    for (const auto& line : logged) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    // Without this the searches above would also pass if nothing had been recorded at all.
    EXPECT_TRUE(ui::Files::fileExists(harness.home() + "/analytics.log"));
}

TEST_F(AnalyticsTest, WithoutAKeyNothingIsRecorded) {
    Analytics::logEvent("Before any session");
    // A key made only of spaces counts as no key.
    Analytics::startSession("   ");
    Analytics::logEvent("Blank key");
    EXPECT_FALSE(Analytics::isRecording());
    // The log must not even be created, so an empty file would fail too.
    EXPECT_FALSE(ui::Files::fileExists(harness.home() + "/analytics.log"));

    Analytics::startSession(kKey);
    Analytics::logEvent("Recorded");
    Analytics::startSession("");
    Analytics::logEvent("After the key was taken away");
    const std::string log = readAll(harness.home() + "/analytics.log");
    EXPECT_NE(log.find("Recorded"), std::string::npos);
    EXPECT_EQ(log.find("After the key"), std::string::npos);
}
