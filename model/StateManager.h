#pragma once
// The application state that outlives a run, kept in the standard user defaults under eleven
// keys, and the theme tables: for each themed picture, its name in theme 0 ("Riridu") and in
// theme 1 ("Classic").

#include <optional>
#include <string>
#include <vector>

#include "model/AppViewState.h"

namespace wm {

class StateManager {
  public:
    // Makes the theme tables, then loadStateInfo.
    StateManager();

    // Persisted, in the order of their keys.
    std::optional<std::string> currentProjectId;
    int currentPage = 0;          // 0-based, in the open project
    int currentProjectIndex = 0;  // 0-based, in the store's projectIds
    AppViewState appViewState = AppViewState::ProjectView;
    bool hasSeenHelp = false;
    bool hasDoneFileMgmt = false;  // the legacy migration has run without failures
    bool didCrash = false;
    std::optional<std::string> corruptProjectId;  // written back as loaded
    int themeIndex = 0;
    std::optional<std::string> hasSeenSplashForVersion;
    bool didRegister = false;  // written back as loaded

    // Not persisted: the launch steps have finished.
    bool isRunning = false;

    std::vector<std::string> bgPortraitFilenames;
    std::vector<std::string> bgLandscapeFilenames;
    std::vector<std::string> pagePanelPortraitFilenames;
    std::vector<std::string> pagePanelLandscapeFilenames;
    std::vector<std::string> newPageButtonFilenames;
    std::vector<std::string> canvasFilenames;
    std::vector<std::string> elementPalPortraitFilenames;
    std::vector<std::string> elementPalLandscapeFilenames;
    std::vector<std::string> elementPalPaneFilenames;
    std::vector<std::string> allPalButtonFilenames;
    std::vector<std::string> webPalButtonFilenames;
    std::vector<std::string> iPhonePalButtonFilenames;
    std::vector<std::string> markupPalButtonFilenames;

    // Absent keys give the start values above.
    void loadStateInfo();
    // Writes every key (a string that is absent removes its key) and synchronises at once.
    // False when the defaults could not be written.
    bool saveStateInfo();

    // The table's entry for the current theme; a stored theme outside the table reads as 0.
    const std::string& themed(const std::vector<std::string>& table) const;
};

}  // namespace wm
