/*
 * Checks that stored settings survive a save and a reload from a property list on disk, and what
 * is left of them when that file is broken, hostile or cannot be written. A restart is played by
 * resetting the shared instance or by building a second UserDefaults on the same path. Changes
 * stay in memory until synchronize, so the tests save before they reload. The hostile files are
 * built with defaultsWith and the chain helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/storage/BinaryPlist.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlistWriter.h"
#include "platform/storage/UserDefaults.h"
#include "tests/platform/storage/HostilePlists.h"
#include "tests/platform/storage/ScopedEnvironment.h"
#include "tests/platform/storage/TempFolder.h"

TEST(UserDefaults, EveryTypeSurvivesARestart) {
    TempFolder dir;
    // Declared after dir, so it is destroyed first: the variable is put back and the singletons
    // are reset while the folder still exists.
    ScopedEnvironment env;
    env.set("WIREMARK_HOME", dir.path);
    {
        // The inner block keeps this reference from being used after the reset that follows it.
        auto& d = ui::UserDefaults::standard();
        d.setBool(true, "didCrashKey");
        d.setBool(false, "seenHelpKey");
        d.setInteger(2, "stateAppViewStateKey");
        d.setInteger(-5, "negative");
        d.setInteger(std::int64_t{1} << 40, "huge");
        d.setFloat(0.75f, "zoom");
        d.setDouble(0.1, "ratio");
        d.setString("Grüße 1700000000.Wiremark", "stateCurrentProjectIdKey");
        d.setString("", "empty");
        d.setData({0, 1, 255}, "data");
        d.setStringArray({"a", "", "ü"}, "list");
        ASSERT_TRUE(d.synchronize());
    }
    // Drops the shared instance, so the next standard() has to read the file. Without this the
    // checks below could pass on values that never left memory.
    ui::UserDefaults::resetStandard();
    EXPECT_TRUE(ui::Files::fileExists(dir / "Defaults.plist"));

    auto& d = ui::UserDefaults::standard();
    EXPECT_TRUE(d.boolForKey("didCrashKey"));
    EXPECT_FALSE(d.boolForKey("seenHelpKey"));
    // A stored false and an absent key both read as false; hasKey is what tells them apart.
    EXPECT_TRUE(d.hasKey("seenHelpKey"));
    EXPECT_EQ(d.integerForKey("stateAppViewStateKey"), 2);
    EXPECT_EQ(d.integerForKey("negative"), -5);
    // 2^40 is 1,099,511,627,776, far above the largest 32-bit int, 2,147,483,647. The typed getter
    // stops at that limit, while objectForKey still gives the whole 64-bit number.
    EXPECT_EQ(d.integerForKey("huge"), std::numeric_limits<int>::max());  // clamped
    EXPECT_EQ(d.objectForKey("huge"), ui::UserDefaults::Value{std::int64_t{1} << 40});
    EXPECT_EQ(d.floatForKey("zoom"), 0.75f);
    // 0.1 has no exact binary form, so this equality needs the full double to be stored; a trip
    // through float would change it.
    EXPECT_EQ(d.doubleForKey("ratio"), 0.1);
    EXPECT_EQ(d.stringForKey("stateCurrentProjectIdKey"), "Grüße 1700000000.Wiremark");
    EXPECT_EQ(d.stringForKey("empty"), "");
    EXPECT_EQ(d.dataForKey("data"), (ui::UserDefaults::Data{0, 1, 255}));
    EXPECT_EQ(d.stringArrayForKey("list"), (ui::UserDefaults::StringArray{"a", "", "ü"}));
    // Numbers convert; other kinds read as 0 or none.
    EXPECT_EQ(d.integerForKey("zoom"), 0);
    EXPECT_EQ(d.floatForKey("stateAppViewStateKey"), 2.0f);
    EXPECT_TRUE(d.boolForKey("stateAppViewStateKey"));
    EXPECT_EQ(d.integerForKey("stateCurrentProjectIdKey"), 0);
    // A number is not turned into text: the stored 2 gives no string rather than "2".
    EXPECT_EQ(d.stringForKey("stateAppViewStateKey"), std::nullopt);
}

TEST(UserDefaults, AbsentKeysAndRemovalAreSeen) {
    TempFolder dir;
    ui::UserDefaults d(dir / "Defaults.plist");
    // With no stored value, the number and flag getters give 0 or false, while the object, string
    // and list getters give nullopt.
    EXPECT_FALSE(d.hasKey("corruptProjectIdKey"));
    EXPECT_EQ(d.objectForKey("corruptProjectIdKey"), std::nullopt);
    EXPECT_EQ(d.stringForKey("corruptProjectIdKey"), std::nullopt);
    EXPECT_EQ(d.integerForKey("stateCurrentPageKey"), 0);
    EXPECT_FALSE(d.boolForKey("doneFileMgmt"));
    EXPECT_EQ(d.floatForKey("x"), 0.0f);
    EXPECT_EQ(d.stringArrayForKey("x"), std::nullopt);

    d.setString("p.Wiremark", "stateCurrentProjectIdKey");
    d.setInteger(3, "stateCurrentPageKey");
    ASSERT_TRUE(d.synchronize());
    // The key is already in the file from the first save, so the second save has to take it out
    // again, or the reload would bring it back.
    d.removeObjectForKey("stateCurrentProjectIdKey");
    EXPECT_FALSE(d.hasKey("stateCurrentProjectIdKey"));
    ASSERT_TRUE(d.synchronize());

    ui::UserDefaults restarted(dir / "Defaults.plist");
    EXPECT_FALSE(restarted.hasKey("stateCurrentProjectIdKey"));
    EXPECT_EQ(restarted.integerForKey("stateCurrentPageKey"), 3);
}

TEST(UserDefaults, OnlySynchronizedChangesReachTheFile) {
    TempFolder dir;
    {
        ui::UserDefaults d(dir / "Defaults.plist");
        d.setBool(true, "didCrashKey");
        ASSERT_TRUE(d.synchronize());
        d.setBool(false, "didCrashKey");  // the process ends before the next synchronize
    }
    // Reads true, the value at the last synchronize. The later false was held only in memory, and
    // destroying the first instance did not write it.
    ui::UserDefaults next(dir / "Defaults.plist");
    EXPECT_TRUE(next.boolForKey("didCrashKey"));

    // Another reader of property lists sees the same dictionary.
    auto bytes = ui::Files::readFile(dir / "Defaults.plist");
    ASSERT_TRUE(bytes);
    auto root = ui::BinaryPlist::parse(*bytes);
    ASSERT_EQ(plist_get_node_type(root.get()), PLIST_DICT);
    // The item belongs to the tree under root: it is not freed here and is valid only as long as
    // root is.
    plist_t crashed = plist_dict_get_item(root.get(), "didCrashKey");
    ASSERT_TRUE(crashed);
    EXPECT_EQ(plist_get_node_type(crashed), PLIST_BOOLEAN);
}

TEST(UserDefaults, ABrokenFileStartsEmptyAndAnUnwritableOneFailsToSave) {
    TempFolder dir;
    // These 15 bytes start like a binary property list but are shorter than the format's 32-byte
    // trailer, so they cannot parse.
    ASSERT_TRUE(ui::Files::writeAtomically(dir / "Defaults.plist", std::string("bplist00 broken")));
    ui::UserDefaults d(dir / "Defaults.plist");
    EXPECT_FALSE(d.hasKey("anything"));
    d.setInteger(1, "themeIndexKey");
    EXPECT_TRUE(d.synchronize());  // replaces the broken file
    EXPECT_EQ(ui::UserDefaults(dir / "Defaults.plist").integerForKey("themeIndexKey"), 1);

    // A folder standing where the file should go makes the save fail without relying on
    // permissions, which would not stop a root user.
    ASSERT_TRUE(ui::Files::createFolders(dir / "Folder.plist"));
    ui::UserDefaults blocked(dir / "Folder.plist");
    blocked.setInteger(1, "themeIndexKey");
    EXPECT_FALSE(blocked.synchronize());
    EXPECT_FALSE(blocked.synchronize());  // still unsaved, so it tries again
}

namespace {

using Bytes = std::vector<std::uint8_t>;
using Ref = ui::PlistWriter::Ref;

// A dictionary of "themeIndexKey" = 4 and one more key whose value addValue writes.
Bytes defaultsWith(const std::function<Ref(ui::PlistWriter&)>& addValue, int keys = 1) {
    ui::PlistWriter w;
    // addValue runs once, and each of the keys k0, k1 and so on gets the same Ref. The file stays
    // small, but a reader that expanded every reference would copy the value once per key.
    const Ref value = addValue(w);
    std::vector<Ref> names{w.addString("themeIndexKey")}, values{w.addInteger(4)};
    for (int i = 0; i < keys; ++i) {
        names.push_back(w.addString("k" + std::to_string(i)));
        values.push_back(value);
    }
    return w.finish(w.addDictionary(names, values));
}

}  // namespace

TEST(UserDefaults, HostileFilesReadWithoutExpandingAndRefusedOnesAreKeptAside) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool refused;  // else themeIndexKey reads and the hostile key is left out
    };
    // Doubling 27 times gives 2^27, or 134,217,728, yet the size checks below hold the file to
    // between 125 and 224 bytes.
    const Bytes chain = doublingChainFile(27);
    // Depth decides what happens to a chain under a key: at 27 levels only that key is left out,
    // at 40 the whole file is refused.
    const Case cases[] = {
        {"the root a chain of arrays that double each level", chain, true},
        {"a chain of doubling arrays under a key",
         defaultsWith([](ui::PlistWriter& w) { return doublingChain(w, 27); }), false},
        {"one list of 20,000 strings under 2,000 keys",
         defaultsWith(
             [](ui::PlistWriter& w) {
                 // addString is called once and its Ref repeated 20,000 times. Under 2,000 keys,
                 // full expansion would come to 40 million strings.
                 const std::vector<Ref> items(20000, w.addString("s"));
                 return w.addArray(items);
             },
             2000),
         true},
        {"nested past the reader's limit",
         defaultsWith([](ui::PlistWriter& w) { return doublingChain(w, 40); }), true},
        {"not a property list", Bytes{'b', 'p', 'l', 'i', 's', 't', '0', '0', 1, 2, 3}, true},
    };
    EXPECT_GE(chain.size(), 125u);
    EXPECT_LE(chain.size(), 224u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a file set aside by an earlier case cannot satisfy a
        // later check.
        TempFolder dir;
        const std::string path = dir / "Defaults.plist";
        ASSERT_TRUE(ui::Files::writeAtomically(path, c.bytes));
        ui::UserDefaults d(path);
        EXPECT_FALSE(d.hasKey("k0"));
        if (!c.refused) {
            EXPECT_EQ(d.integerForKey("themeIndexKey"), 4);
            EXPECT_FALSE(ui::Files::fileExists(path + ".unreadable"));
            continue;
        }
        // Refusal covers the whole file: where it also holds a well-formed themeIndexKey, that
        // value is not rescued.
        EXPECT_FALSE(d.hasKey("themeIndexKey"));
        // The refused file is kept as it was; the next save writes a fresh one beside it.
        EXPECT_EQ(ui::Files::readFile(path + ".unreadable"), c.bytes);
        d.setInteger(1, "themeIndexKey");
        ASSERT_TRUE(d.synchronize());
        EXPECT_EQ(ui::UserDefaults(path).integerForKey("themeIndexKey"), 1);
        EXPECT_EQ(ui::Files::readFile(path + ".unreadable"), c.bytes);
    }
}
