#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/storage/BinaryPlist.h"
#include "platform/storage/Files.h"
#include "platform/storage/UserDefaults.h"
#include "tests/platform/storage/ScopedEnvironment.h"
#include "tests/platform/storage/TempFolder.h"

TEST(UserDefaults, EveryTypeSurvivesARestart) {
    TempFolder dir;
    ScopedEnvironment env;
    env.set("WIREMARK_HOME", dir.path);
    {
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
    ui::UserDefaults::resetStandard();
    EXPECT_TRUE(ui::Files::fileExists(dir / "Defaults.plist"));

    auto& d = ui::UserDefaults::standard();
    EXPECT_TRUE(d.boolForKey("didCrashKey"));
    EXPECT_FALSE(d.boolForKey("seenHelpKey"));
    EXPECT_TRUE(d.hasKey("seenHelpKey"));
    EXPECT_EQ(d.integerForKey("stateAppViewStateKey"), 2);
    EXPECT_EQ(d.integerForKey("negative"), -5);
    EXPECT_EQ(d.integerForKey("huge"), std::numeric_limits<int>::max());  // clamped
    EXPECT_EQ(d.objectForKey("huge"), ui::UserDefaults::Value{std::int64_t{1} << 40});
    EXPECT_EQ(d.floatForKey("zoom"), 0.75f);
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
    EXPECT_EQ(d.stringForKey("stateAppViewStateKey"), std::nullopt);
}

TEST(UserDefaults, AbsentKeysAndRemovalAreSeen) {
    TempFolder dir;
    ui::UserDefaults d(dir / "Defaults.plist");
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
    ui::UserDefaults next(dir / "Defaults.plist");
    EXPECT_TRUE(next.boolForKey("didCrashKey"));

    // Another reader of property lists sees the same dictionary.
    auto bytes = ui::Files::readFile(dir / "Defaults.plist");
    ASSERT_TRUE(bytes);
    auto root = ui::BinaryPlist::parse(*bytes);
    ASSERT_EQ(plist_get_node_type(root.get()), PLIST_DICT);
    plist_t crashed = plist_dict_get_item(root.get(), "didCrashKey");
    ASSERT_TRUE(crashed);
    EXPECT_EQ(plist_get_node_type(crashed), PLIST_BOOLEAN);
}

TEST(UserDefaults, ABrokenFileStartsEmptyAndAnUnwritableOneFailsToSave) {
    TempFolder dir;
    ASSERT_TRUE(ui::Files::writeAtomically(dir / "Defaults.plist", std::string("bplist00 broken")));
    ui::UserDefaults d(dir / "Defaults.plist");
    EXPECT_FALSE(d.hasKey("anything"));
    d.setInteger(1, "themeIndexKey");
    EXPECT_TRUE(d.synchronize());  // replaces the broken file
    EXPECT_EQ(ui::UserDefaults(dir / "Defaults.plist").integerForKey("themeIndexKey"), 1);

    ASSERT_TRUE(ui::Files::createFolders(dir / "Folder.plist"));
    ui::UserDefaults blocked(dir / "Folder.plist");
    blocked.setInteger(1, "themeIndexKey");
    EXPECT_FALSE(blocked.synchronize());
    EXPECT_FALSE(blocked.synchronize());  // still unsaved, so it tries again
}
