/*
 * Checks where the app keeps its files and how its settings are looked up. Tests that touch files
 * work in a temporary folder with the environment variables pointed into it, so nothing of the
 * user's is read or written. AppFolders remembers the home folder until reset(), and the settings
 * tests likewise call Settings::reset() after writing a file. They write settings as XML, as a
 * binary property list or in broken form, and compare the values found, with nullopt standing for
 * none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlistWriter.h"
#include "platform/storage/Settings.h"
#include "tests/platform/storage/HostilePlists.h"
#include "tests/platform/storage/ScopedEnvironment.h"
#include "tests/platform/storage/TempFolder.h"

// Each row sets or removes all three variables, so no value from the machine can decide the
// result. WIREMARK_HOME is used as it stands apart from a trailing slash, while the other two get
// a wiremark folder below them.
TEST(AppFolders, HomeComesFromTheEnvironmentInOrder) {
    TempFolder dir;
    struct Case {
        const char* name;
        std::optional<std::string> wiremarkHome, xdgDataHome, home;
        std::string expected;
    } cases[] = {
        {"WIREMARK_HOME first", dir / "wm", dir / "xdg", dir / "user", dir / "wm"},
        {"trailing slash", dir / "wm/", std::nullopt, dir / "user", dir / "wm"},
        {"then XDG_DATA_HOME", std::nullopt, dir / "xdg", dir / "user", dir / "xdg/wiremark"},
        {"empty WIREMARK_HOME is unset", std::string(), dir / "xdg", dir / "user", dir / "xdg/wiremark"},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, std::string("rel"), dir / "user",
         dir / "user/.local/share/wiremark"},
        {"then HOME", std::nullopt, std::nullopt, dir / "user", dir / "user/.local/share/wiremark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment env;
        env.set("WIREMARK_HOME", c.wiremarkHome);
        env.set("XDG_DATA_HOME", c.xdgDataHome);
        env.set("HOME", c.home);
        // home() makes the folder as well as naming it, since nothing else in the test does. Rows
        // that expect the same path may find it there already.
        EXPECT_EQ(ui::AppFolders::home(), c.expected);
        EXPECT_TRUE(ui::Files::isDirectory(c.expected));
    }
}

TEST(AppFolders, FoldersAreMadeWhenFirstAskedFor) {
    TempFolder dir;
    ScopedEnvironment env;
    env.set("WIREMARK_HOME", dir / "home");
    EXPECT_FALSE(ui::Files::fileExists(dir / "home"));
    struct {
        std::string (*folder)();
        const char* name;
    } folders[] = {{ui::AppFolders::documents, "Documents"},
                   {ui::AppFolders::temporary, "tmp"},
                   {ui::AppFolders::outbox, "Outbox"},
                   {ui::AppFolders::photos, "Photos"}};
    for (const auto& f : folders) {
        const std::string expected = dir / "home/" + f.name;
        // Checked just before each call, so asking for one folder must not make those further down
        // the table.
        EXPECT_FALSE(ui::Files::fileExists(expected));
        EXPECT_EQ(f.folder(), expected);
        EXPECT_TRUE(ui::Files::isDirectory(expected));
    }

    // The home is read once, until reset.
    ::setenv("WIREMARK_HOME", (dir / "other").c_str(), 1);
    // The plain setenv() above changes the variable behind AppFolders' back, so the folder read
    // earlier is still given until reset().
    EXPECT_EQ(ui::AppFolders::home(), dir / "home");
    ui::AppFolders::reset();
    EXPECT_EQ(ui::AppFolders::home(), dir / "other");
}

TEST(Settings, EnvironmentWinsOverTheFileAndUnsetIsNone) {
    TempFolder dir;
    ScopedEnvironment env;
    env.set("XDG_CONFIG_HOME", dir.path);
    env.set("WIREMARK_ANALYTICS_KEY", std::nullopt);
    env.set("WIREMARK_SUPPORT_EMAIL", std::nullopt);
    env.set("WIREMARK_STORE_URL", std::string());
    env.set("WIREMARK_MAILING_LIST_KEY", std::string("from-env"));
    // Asserted, not just expected, because the test writes to this path next and a wrong one could
    // overwrite a real settings file.
    ASSERT_EQ(ui::Settings::filePath(), dir / "wiremark/settings.plist");
    EXPECT_EQ(ui::Settings::value("analyticsKey"), std::nullopt);  // no file yet

    ASSERT_TRUE(ui::Files::createFolders(dir / "wiremark"));
    ASSERT_TRUE(ui::Files::writeAtomically(ui::Settings::filePath(),
                                           std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>analyticsKey</key><string>from-file</string>
  <key>mailingListKey</key><string>file-loses</string>
  <key>storeURL</key><string>https://store.example/wiremark</string>
  <key>supportEmail</key><string></string>
  <key>tutorialCount</key><integer>11</integer>
</dict></plist>)")));
    // Drops whatever the lookup made before the file existed has left in memory, so the new file
    // is read.
    ui::Settings::reset();
    EXPECT_EQ(ui::Settings::value("analyticsKey"), "from-file");
    EXPECT_EQ(ui::Settings::value("mailingListKey"), "from-env");
    EXPECT_EQ(ui::Settings::value("storeURL"),
              "https://store.example/wiremark");                    // an empty variable is unset
    EXPECT_EQ(ui::Settings::value("supportEmail"), std::nullopt);   // an empty value is unset
    EXPECT_EQ(ui::Settings::value("tutorialCount"), std::nullopt);  // not a string
    EXPECT_EQ(ui::Settings::value("neverSet"), std::nullopt);

    env.set("WIREMARK_ANALYTICS_KEY", std::string("env-wins"));
    EXPECT_EQ(ui::Settings::value("analyticsKey"), "env-wins");

    ASSERT_TRUE(ui::Files::writeAtomically(ui::Settings::filePath(), std::string("garbage")));
    ui::Settings::reset();
    // A file that is not a property list gives no values and no error: storeURL, found a moment
    // ago, is simply unset.
    EXPECT_EQ(ui::Settings::value("storeURL"), std::nullopt);
}

// An underscore goes in where a small letter meets a capital, and a run of capitals stays
// together, so storeURL gives STORE_URL. Digits stay attached to the word before them and a dot
// turns into an underscore.
TEST(Settings, EnvironmentNamesAreUpperSnakeCase) {
    EXPECT_EQ(ui::Settings::environmentName("analyticsKey"), "WIREMARK_ANALYTICS_KEY");
    EXPECT_EQ(ui::Settings::environmentName("storeURL"), "WIREMARK_STORE_URL");
    EXPECT_EQ(ui::Settings::environmentName("tutorialVideo10"), "WIREMARK_TUTORIAL_VIDEO10");
    EXPECT_EQ(ui::Settings::environmentName("support.email"), "WIREMARK_SUPPORT_EMAIL");
}

namespace {

// A binary settings file: supportEmail and one more key whose value is a doubling chain.
std::vector<std::uint8_t> binarySettingsWithChain(int depth) {
    // Keys and values are matched by position, so supportEmail gets the address and storeURL gets
    // the chain, which is not a string and so can never be returned as a setting.
    ui::PlistWriter w;
    const ui::PlistWriter::Ref chain = doublingChain(w, depth);
    const ui::PlistWriter::Ref keys[] = {w.addString("supportEmail"), w.addString("storeURL")};
    const ui::PlistWriter::Ref values[] = {w.addString("help@example.org"), chain};
    return w.finish(w.addDictionary(keys, values));
}

// The full size is reserved first, so the large inputs below are built without copying the text
// again as it grows.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

}  // namespace

// Refusing a file means giving none of it. In the refused XML rows supportEmail comes first and is
// well formed, yet it must not be returned when what follows goes past a limit, does not match or
// is cut short.
TEST(Settings, HostileFilesAreReadWithinBoundsOrRefused) {
    const std::string head = "<?xml version=\"1.0\"?><!-- made by hand --><plist version=\"1.0\"><dict>";
    const std::string supportEmail = "<key>supportEmail</key><string>help@example.org</string>";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> supportEmail;  // none: the file is refused whole
        std::optional<std::string> storeURL = std::nullopt;
    };
    const auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    // The two files from binarySettingsWithChain() differ only in depth: at 27 the chain is passed
    // over and supportEmail is still read, at 40 the whole file is refused. In the entity row
    // &#64; is the at sign, and storeURL is joined from a CDATA part, an ampersand and U+263A,
    // which is E2 98 BA in UTF-8.
    const Case cases[] = {
        {"binary, the root a doubling chain", doublingChainFile(27), std::nullopt},
        {"binary, a doubling chain beside a string", binarySettingsWithChain(27), "help@example.org"},
        {"binary, a chain past the nesting limit", binarySettingsWithChain(40), std::nullopt},
        {"XML, arrays nested 100,000 deep",
         text(head + supportEmail + "<key>x</key>" + repeated("<array>", 100000) +
              repeated("</array>", 100000) + "</dict></plist>"),
         std::nullopt},
        {"XML, 200,000 values in one array",
         text(head + supportEmail + "<key>x</key><array>" + repeated("<true/>", 200000) +
              "</array></dict></plist>"),
         std::nullopt},
        {"XML, other values skipped and entities resolved",
         text(head +
              "<key>x</key><array><dict><key>a</key><integer>1</integer></dict><data>AA==</data></array>" +
              "<key>supportEmail</key><string>help&#64;example.org</string>" +
              "<key>storeURL</key><string><![CDATA[a<b]]>&amp;&#x263A;</string><key>e</key><string/>" +
              "</dict></plist>"),
         "help@example.org", "a<b&\xE2\x98\xBA"},
        {"XML, tags that do not match", text(head + supportEmail + "<key>x</key><array></dict></plist>"),
         std::nullopt},
        {"XML, cut short", text(head + supportEmail), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ScopedEnvironment env;
        env.set("XDG_CONFIG_HOME", dir.path);
        // The environment wins over the file, so both variables are removed; otherwise a value
        // from the machine could hide what was read.
        env.set("WIREMARK_SUPPORT_EMAIL", std::nullopt);
        env.set("WIREMARK_STORE_URL", std::nullopt);
        ASSERT_TRUE(ui::Files::createFolders(dir / "wiremark"));
        ASSERT_TRUE(ui::Files::writeAtomically(ui::Settings::filePath(), c.bytes));
        // The rows run in one process, so what the row before left in memory has to go first.
        ui::Settings::reset();
        EXPECT_EQ(ui::Settings::value("supportEmail"), c.supportEmail);
        EXPECT_EQ(ui::Settings::value("storeURL"), c.storeURL);
    }
    // Shows that the file is tiny for what it stands for: 27 doublings come to 134,217,728 values,
    // so a reader that unfolded the chain would run out of time or memory on at most 224 bytes.
    EXPECT_GE(doublingChainFile(27).size(), 125u);
    EXPECT_LE(doublingChainFile(27).size(), 224u);
}
