#pragma once
// The project store: one project file per project in the Documents folder, named by its id, and
// the one open project. Lists, creates, opens (repairing projects whose elements fail to build),
// saves and deletes projects, and converts files of the legacy form at start.

#include <memory>
#include <string>
#include <vector>

#include "model/Project.h"

namespace wm {

class ElementHost;
class StateManager;

class DataManager {
  public:
    // Migrates legacy files when the state says so, lists the projects, and makes a blank
    // project current when there is none or the last run did not end cleanly (with an alert).
    // The state is read and written as projects open; the projects opened are linked to editor.
    // A home or Documents folder that cannot be written is told once, here, rather than at the
    // first save.
    explicit DataManager(StateManager* state = nullptr, ElementHost* editor = nullptr);

    StateManager* stateMgr = nullptr;  // outlives the store
    ElementHost* host = nullptr;       // the editor the store's projects open in

    std::vector<std::string> projectIds;  // as listed, with later additions where their callers put them
    ProjectPtr currentProject;            // the open project, or none
    bool startup = true;                  // until the first loadProject

    // Appends every "*.Wiremark" file of the Documents folder, in the listing's order.
    void loadProjectIds();
    // Opens the project as currentProject with its current page's canvas view built (the page
    // index of the state clamped to the project's pages). The open project itself, when its
    // saves failed and it has no file yet, is kept as it is. On failure the previous project stays
    // open, an alert says what happened, and the answer is false. Projects whose elements fail to
    // build are repaired (the failing elements removed), saved and opened once more.
    bool loadProject(const std::string& projectId);
    // Opens the project and makes it current in the state; when it cannot be opened and no
    // project is open yet, the other projects in list order, and when none opens, a blank one.
    void loadProjectOrFallBack(const std::string& projectId);
    // Writes the open project whole to its file. False when that failed (an alert tells the
    // first failure of a run of failures, and why).
    bool saveCurrentProject();
    // Removes the last equal entry of projectIds and the file; a failure to delete is ignored.
    void deleteProject(const std::string& projectId);
    // A new one-page project, first in projectIds, saved, open and current in the state.
    void createBlankProjectAsCurrent();
    // "Untitled " and today's date in the short date style of the user's locale.
    std::string getNewProjectTitle() const;
    // Converts each legacy file to a file of the current form; the legacy file goes only when
    // its conversion has been written. A pass without failures is not run again.
    void doFileMgmtSetup();

    // Documents folder / "WiremarkPrjData" + suffix: a legacy project file.
    static std::string dataProjectsFilePath(const std::string& suffix);

  private:
    bool loadProject(const std::string& projectId, bool repairAllowed);
    bool repairAndReload(Project& project, const std::string& projectId);
    bool migrateLegacyFile(const std::string& fileName, StateManager* state);
    void checkHomeIsWritable();
    bool keepsUnsavedProject(const std::string& projectId);

    bool lastSaveFailed_ = false;
};

}  // namespace wm
