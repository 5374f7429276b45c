/*
 * Holds the application's lasting state in public fields and picks picture names for the current
 * theme. The constructor fills the theme tables and then reads the stored values; from then on the
 * fields are the working copy, and a change reaches the user defaults only when saveStateInfo
 * writes them all together. Load and save share the key constants below, so a persisted field
 * needs a line in both. themed looks at themeIndex on each call, so a new theme takes effect at
 * the next lookup.
 */
#include "model/StateManager.h"

#include "platform/base/Log.h"
#include "platform/storage/UserDefaults.h"

namespace wm {

namespace {

// These strings are the stored format. Renaming one leaves the value saved under the old key
// unread, and its field falls back to the start value.
constexpr const char* kCurrentProjectId = "stateCurrentProjectIdKey";
constexpr const char* kCurrentPage = "stateCurrentPageKey";
constexpr const char* kCurrentProject = "stateCurrentProjectKey";
constexpr const char* kAppViewState = "stateAppViewStateKey";
constexpr const char* kSeenHelp = "seenHelpKey";
constexpr const char* kDoneFileMgmt = "doneFileMgmt";
constexpr const char* kDidCrash = "didCrashKey";
constexpr const char* kCorruptProjectId = "corruptProjectIdKey";
constexpr const char* kThemeIndex = "themeIndexKey";
constexpr const char* kHasSeenSplashForVersion = "hasSeenSplashForVersionKey";
constexpr const char* kDidRegister = "didRegisterKey";

// Removing the key matters: merely skipping the write would leave the value of an earlier save in
// place, and it would come back at the next load.
void setOptionalString(ui::UserDefaults& defaults, const std::optional<std::string>& value,
                       const std::string& key) {
    if (value) {
        defaults.setString(*value, key);
    } else {
        defaults.removeObjectForKey(key);
    }
}

}  // namespace

StateManager::StateManager()
    : bgPortraitFilenames{"", "wood_768x1024.png"},
      bgLandscapeFilenames{"", "wood_1024x768.png"},
      pagePanelPortraitFilenames{"wood_drawer_960_riridu.png", "wood_drawer_960.png"},
      pagePanelLandscapeFilenames{"wood_drawer_704_riridu.png", "wood_drawer_704.png"},
      newPageButtonFilenames{"dispenser_full_riridu.png", "dispenser_full.png"},
      canvasFilenames{"canvas_riridu.png", "canvas.png"},
      elementPalPortraitFilenames{"metal_drawer_960_riridu.png", "metal_drawer_960.png"},
      elementPalLandscapeFilenames{"metal_drawer_704_riridu.png", "metal_drawer_704.png"},
      elementPalPaneFilenames{"drawerpane_riridu.png", "drawerpane.png"},
      allPalButtonFilenames{"all_riridu.png", "all.png"},
      webPalButtonFilenames{"web_riridu.png", "web.png"},
      iPhonePalButtonFilenames{"iphoneipad_riridu.png", "iphoneipad.png"},
      markupPalButtonFilenames{"markup_riridu.png", "markup.png"} {
    loadStateInfo();
}

void StateManager::loadStateInfo() {
    ui::UserDefaults& d = ui::UserDefaults::standard();
    currentProjectId = d.stringForKey(kCurrentProjectId);
    currentPage = d.integerForKey(kCurrentPage);
    currentProjectIndex = d.integerForKey(kCurrentProject);
    // The view state is stored as the integer that toInt gives in saveStateInfo, so renumbering
    // the enum would change the meaning of values already saved.
    appViewState = appViewStateFromInt(d.integerForKey(kAppViewState));
    hasSeenHelp = d.boolForKey(kSeenHelp);
    hasDoneFileMgmt = d.boolForKey(kDoneFileMgmt);
    didCrash = d.boolForKey(kDidCrash);
    corruptProjectId = d.stringForKey(kCorruptProjectId);
    themeIndex = d.integerForKey(kThemeIndex);
    hasSeenSplashForVersion = d.stringForKey(kHasSeenSplashForVersion);
    didRegister = d.boolForKey(kDidRegister);
}

bool StateManager::saveStateInfo() {
    ui::UserDefaults& d = ui::UserDefaults::standard();
    setOptionalString(d, currentProjectId, kCurrentProjectId);
    d.setInteger(currentPage, kCurrentPage);
    d.setInteger(currentProjectIndex, kCurrentProject);
    d.setInteger(toInt(appViewState), kAppViewState);
    d.setBool(hasSeenHelp, kSeenHelp);
    d.setBool(hasDoneFileMgmt, kDoneFileMgmt);
    d.setBool(didCrash, kDidCrash);
    setOptionalString(d, corruptProjectId, kCorruptProjectId);
    d.setInteger(themeIndex, kThemeIndex);
    setOptionalString(d, hasSeenSplashForVersion, kHasSeenSplashForVersion);
    d.setBool(didRegister, kDidRegister);
    // Synchronising comes last so that its result covers every value set above. After a failure
    // the fields are unchanged, and a later call writes them all again.
    if (d.synchronize()) return true;
    ui::log("StateManager: could not write the user defaults");
    return false;
}

// Returns a reference into the caller's table, good only while that table is unchanged. The string
// for an empty table is static so that its reference stays valid after the return.
const std::string& StateManager::themed(const std::vector<std::string>& table) const {
    static const std::string none;
    if (table.empty()) return none;
    const bool inRange = themeIndex >= 0 && static_cast<std::size_t>(themeIndex) < table.size();
    // With two entries, themeIndex 1 gives the second, while 2 or -1 gives the first.
    return table[inRange ? static_cast<std::size_t>(themeIndex) : 0];
}

}  // namespace wm
