/*
 * Checks the app state that outlives a run, and the theme tables that the stored theme index
 * chooses from. A StateManager reads the standard user defaults when it is constructed, and
 * saveStateInfo writes them back. The tests play a restart by calling resetStandard, after which
 * the defaults are loaded from their file again. So a value has to be saved before the reset, and
 * a new StateManager made after it, for a check to say anything about what was stored.
 */
#include <gtest/gtest.h>

#include "tests/model/ModelTestSupport.h"

namespace wm::testing {
namespace {

using StateManagerTest = ModelTest;

// With nothing stored, numbers read as 0, flags as false and strings as nullopt, so a caller can
// tell a missing string from an empty one.
TEST_F(StateManagerTest, FirstStartReadsTheAbsentValues) {
    StateManager state;
    EXPECT_EQ(state.currentProjectId, std::nullopt);
    EXPECT_EQ(state.currentPage, 0);
    EXPECT_EQ(state.currentProjectIndex, 0);
    EXPECT_EQ(state.appViewState, AppViewState::ProjectView);
    EXPECT_FALSE(state.hasSeenHelp || state.hasDoneFileMgmt || state.didCrash || state.didRegister);
    EXPECT_FALSE(state.isRunning);
    EXPECT_EQ(state.corruptProjectId, std::nullopt);
    EXPECT_EQ(state.themeIndex, 0);
    EXPECT_EQ(state.hasSeenSplashForVersion, std::nullopt);
}

TEST_F(StateManagerTest, StateSurvivesARestartUnderItsElevenKeys) {
    {
        // The block ends this object's life before the defaults are reset, so the later checks
        // cannot lean on what it holds in memory.
        StateManager state;
        state.currentProjectId = "Shop1300000000.Wiremark";
        state.currentPage = 3;
        state.currentProjectIndex = 2;
        state.appViewState = AppViewState::Presentation;
        state.hasSeenHelp = true;
        state.hasDoneFileMgmt = true;
        state.didCrash = true;
        state.corruptProjectId = "Old.Wiremark";
        state.themeIndex = 1;
        state.hasSeenSplashForVersion = "v1.3";
        state.didRegister = true;
        // Set to true only to show that it is not stored: it has no key below and is false again
        // after the restart.
        state.isRunning = true;
        ASSERT_TRUE(state.saveStateInfo());
    }
    // The process ends without any further save: the defaults file already holds it all.
    ui::UserDefaults::resetStandard();
    ui::UserDefaults& d = ui::UserDefaults::standard();
    // The keys are written out as literals on purpose of the check: if one changed in the code,
    // values stored under the old key would read as absent.
    EXPECT_EQ(d.stringForKey("stateCurrentProjectIdKey"), "Shop1300000000.Wiremark");
    EXPECT_EQ(d.integerForKey("stateCurrentPageKey"), 3);
    EXPECT_EQ(d.integerForKey("stateCurrentProjectKey"), 2);
    // The view state is stored as a number, with 2 for Presentation, so renumbering the enum would
    // change the meaning of stored values.
    EXPECT_EQ(d.integerForKey("stateAppViewStateKey"), 2);
    EXPECT_TRUE(d.boolForKey("seenHelpKey"));
    EXPECT_TRUE(d.boolForKey("doneFileMgmt"));
    EXPECT_TRUE(d.boolForKey("didCrashKey"));
    EXPECT_EQ(d.stringForKey("corruptProjectIdKey"), "Old.Wiremark");
    EXPECT_EQ(d.integerForKey("themeIndexKey"), 1);
    EXPECT_EQ(d.stringForKey("hasSeenSplashForVersionKey"), "v1.3");
    EXPECT_TRUE(d.boolForKey("didRegisterKey"));
    // The stored type matters as well as the value, since a value of the wrong type reads as
    // absent: flags must be held as bool and page numbers as 64-bit integers.
    EXPECT_TRUE(std::holds_alternative<bool>(*d.objectForKey("didCrashKey")));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*d.objectForKey("stateCurrentPageKey")));

    StateManager again;
    EXPECT_EQ(again.currentProjectId, "Shop1300000000.Wiremark");
    EXPECT_EQ(again.currentPage, 3);
    EXPECT_EQ(again.currentProjectIndex, 2);
    EXPECT_EQ(again.appViewState, AppViewState::Presentation);  // the restore turns it into page view
    EXPECT_TRUE(again.hasSeenHelp && again.hasDoneFileMgmt && again.didCrash && again.didRegister);
    EXPECT_EQ(again.corruptProjectId, "Old.Wiremark");
    EXPECT_EQ(again.themeIndex, 1);
    EXPECT_EQ(again.hasSeenSplashForVersion, "v1.3");
    EXPECT_FALSE(again.isRunning);
}

TEST_F(StateManagerTest, AbsentStringsRemoveTheirKeys) {
    StateManager state;
    state.currentProjectId = "A.Wiremark";
    state.hasSeenSplashForVersion = "v1.2";
    ASSERT_TRUE(state.saveStateInfo());
    state.currentProjectId.reset();
    state.hasSeenSplashForVersion.reset();
    // The second save has to remove the two keys. If it merely skipped absent strings, the old
    // project id and splash version would come back at the next start.
    ASSERT_TRUE(state.saveStateInfo());
    ui::UserDefaults::resetStandard();
    EXPECT_FALSE(ui::UserDefaults::standard().hasKey("stateCurrentProjectIdKey"));
    EXPECT_FALSE(ui::UserDefaults::standard().hasKey("hasSeenSplashForVersionKey"));
    EXPECT_FALSE(ui::UserDefaults::standard().hasKey("corruptProjectIdKey"));  // never set
}

TEST_F(StateManagerTest, ThemeTablesByIndex) {
    StateManager state;
    struct Row {
        // A reference into the StateManager above, which therefore has to outlive the rows.
        const std::vector<std::string>& table;
        std::string riridu, classic;
    };
    const Row rows[] = {
        {state.bgPortraitFilenames, "", "wood_768x1024.png"},
        {state.bgLandscapeFilenames, "", "wood_1024x768.png"},
        {state.pagePanelPortraitFilenames, "wood_drawer_960_riridu.png", "wood_drawer_960.png"},
        {state.pagePanelLandscapeFilenames, "wood_drawer_704_riridu.png", "wood_drawer_704.png"},
        {state.newPageButtonFilenames, "dispenser_full_riridu.png", "dispenser_full.png"},
        {state.canvasFilenames, "canvas_riridu.png", "canvas.png"},
        {state.elementPalPortraitFilenames, "metal_drawer_960_riridu.png", "metal_drawer_960.png"},
        {state.elementPalLandscapeFilenames, "metal_drawer_704_riridu.png", "metal_drawer_704.png"},
        {state.elementPalPaneFilenames, "drawerpane_riridu.png", "drawerpane.png"},
        {state.allPalButtonFilenames, "all_riridu.png", "all.png"},
        {state.webPalButtonFilenames, "web_riridu.png", "web.png"},
        {state.iPhonePalButtonFilenames, "iphoneipad_riridu.png", "iphoneipad.png"},
        {state.markupPalButtonFilenames, "markup_riridu.png", "markup.png"},
    };
    for (const auto& row : rows) {
        // The same table gives its first entry for theme 0 and its second for theme 1.
        state.themeIndex = 0;
        EXPECT_EQ(state.themed(row.table), row.riridu);
        state.themeIndex = 1;
        EXPECT_EQ(state.themed(row.table), row.classic);
    }
    // A stored theme outside the table is never used as an index.
    for (int bad : {2, -1, 1000}) {
        // 2 is the first index past the two themes. Bad values fall back to the entry of theme 0.
        state.themeIndex = bad;
        EXPECT_EQ(state.themed(state.canvasFilenames), "canvas_riridu.png") << bad;
    }
}

TEST_F(StateManagerTest, ValuesOfTheWrongTypeReadAsAbsent) {
    ui::UserDefaults& d = ui::UserDefaults::standard();
    d.setInteger(5, "stateCurrentProjectIdKey");
    d.setString("seven", "stateCurrentPageKey");
    d.setString("YES", "didCrashKey");
    d.setBool(true, "hasSeenSplashForVersionKey");
    // The four mismatched values must reach the file before the reset. Otherwise the checks below
    // could pass merely because the keys were missing.
    ASSERT_TRUE(d.synchronize());
    ui::UserDefaults::resetStandard();
    StateManager state;
    EXPECT_EQ(state.currentProjectId, std::nullopt);
    EXPECT_EQ(state.currentPage, 0);
    // The text "YES" is not converted into a true flag, just as "seven" does not become a number.
    EXPECT_FALSE(state.didCrash);
    EXPECT_EQ(state.hasSeenSplashForVersion, std::nullopt);
}

}  // namespace
}  // namespace wm::testing
