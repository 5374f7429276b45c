/*
 * Keeps three things in step: the project files in the Documents folder, the list of their names
 * in projectIds, and the one open project. Construction tests the folders, converts legacy files
 * and then lists what is there, so converted projects are in the list. Opening reads a file into a
 * local project and builds one page view as a trial; a failed build leads to at most one repair
 * and one more read. The project read becomes currentProject once that has succeeded.
 * lastSaveFailed_ links saving and opening: it silences repeated alerts and helps to recognise a
 * project that exists in memory alone.
 */
#include "model/DataManager.h"

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "model/ModelAlerts.h"
#include "model/ProjectArchive.h"
#include "model/ProjectId.h"
#include "model/StateManager.h"
#include "platform/base/Exception.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"

namespace wm {

namespace {

constexpr const char* kLegacyPrefix = "WiremarkPrjData";
// The root key inside a legacy file, as opposed to its file name. Both end in the same id: file
// "WiremarkPrjData12" has root key "WiremarkPrj12".
constexpr const char* kLegacyRootPrefix = "WiremarkPrj";
// Part of the id itself, not added when a path is made: documentPath takes an id as it stands.
constexpr const char* kIdSuffix = ".Wiremark";
// A legacy id long enough to be anything but an id is cut, so names stay within the file system's.
constexpr std::size_t kMaxLegacyIdBytes = 40;

std::string documentPath(const std::string& name) { return ui::AppFolders::documents() + "/" + name; }

void logCaught(const std::exception& e) {
    if (auto* ui = dynamic_cast<const ui::Exception*>(&e)) {
        ui::logf("main: Caught %@: %@", ui->name(), ui->reason());
    } else {
        ui::logf("main: Caught %@: %@", std::string("std::exception"), std::string(e.what()));
    }
}

void alertCouldNotOpen() { showAlert("Error Loading Project", "This project could not be opened.", "OK"); }

// The user's locale for dates, as the environment names it.
std::string timeLocaleName() {
    // POSIX order of precedence: LC_ALL overrides LC_TIME, which overrides LANG. A variable set to
    // nothing counts as unset.
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}

// The platform's short date style: month/day/two-digit year, or the locale's own short form.
std::string shortDate(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    const std::string locale = timeLocaleName();
    const bool american = locale.empty() || locale == "C" || locale == "POSIX" ||
                          ui::hasPrefix(locale, "C.") || ui::hasPrefix(locale, "en_US");
    if (!american) {
        // A locale object of its own leaves the process-wide locale alone. newlocale gives null
        // for a locale that is not installed, and the month/day form below is used then.
        if (locale_t loc = newlocale(LC_TIME_MASK, locale.c_str(), static_cast<locale_t>(nullptr))) {
            char buffer[64];
            const std::size_t n = strftime_l(buffer, sizeof buffer, "%x", &tm, loc);
            freelocale(loc);
            // strftime_l answers 0 when the text does not fit the buffer, whose contents are then
            // undefined.
            if (n > 0) return std::string(buffer, n);
        }
    }
    // tm_mon counts from 0 and tm_year from 1900: 5 March 2024 is held as 2, 5 and 124 and gives
    // "3/5/24".
    return ui::stringWithFormat("%d/%d/%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
}

bool allDigits(const std::string& s) {
    // At most 18 digits, so std::stoll in migratedName cannot overflow and there is room left to
    // count up.
    return !s.empty() && s.size() < 19 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The converted file's name: the project's name and the legacy id, counted up while it is taken.
std::string migratedName(const std::string& projectName, const std::string& legacyId,
                         const std::vector<std::string>& taken) {
    const std::string name = fileSafeName(projectName);
    const std::string id = fileSafeName(legacyId, kMaxLegacyIdBytes);
    for (long long n = 0;; ++n) {
        std::string suffix = id;
        // A numeric id is counted up, any other gets a counter behind it: after 12 comes 13, after
        // "a1" comes "a1_1". The first try uses the id unchanged.
        if (n > 0) suffix = allDigits(id) ? std::to_string(std::stoll(id) + n) : id + "_" + std::to_string(n);
        std::string candidate = name + suffix + kIdSuffix;
        // The disk is asked as well as the list, because during construction the list is still
        // empty: files converted earlier in the same pass are found on disk alone.
        if (std::find(taken.begin(), taken.end(), candidate) == taken.end() &&
            !ui::Files::fileExists(documentPath(candidate))) {
            return candidate;
        }
    }
}

}  // namespace

DataManager::DataManager(StateManager* state, ElementHost* editor) : stateMgr(state), host(editor) {
    // Comes before anything that saves, so that a folder already reported does not bring a second
    // alert from the blank project's save below.
    checkHomeIsWritable();
    // Without a state nothing records that the conversion was done, so it runs at each
    // construction.
    if (!state || !state->hasDoneFileMgmt) doFileMgmtSetup();
    loadProjectIds();
    const bool crashed = state && state->didCrash;
    if (crashed) {
        showAlert("Wiremark did not close properly",
                  "In order to launch safely, you have been redirected to a blank project. If this problem "
                  "persists, please reboot your iPad to clear its memory.",
                  "OK");
    }
    // After a crash the projects found stay listed; the blank one goes in front of them and is
    // opened instead.
    if (projectIds.empty() || crashed) createBlankProjectAsCurrent();
}

std::string DataManager::dataProjectsFilePath(const std::string& suffix) {
    return documentPath(kLegacyPrefix + suffix);
}

void DataManager::loadProjectIds() {
    for (auto& name : ui::Files::listDirectory(ui::AppFolders::documents(), kIdSuffix)) {
        projectIds.push_back(std::move(name));
    }
}

bool DataManager::loadProject(const std::string& projectId) {
    // Cleared by the attempt, whether or not the project opens.
    startup = false;
    return loadProject(projectId, true);
}

bool DataManager::loadProject(const std::string& projectId, bool repairAllowed) {
    if (keepsUnsavedProject(projectId)) return true;
    ProjectPtr project;
    try {
        project = ProjectArchive::readProjectFile(documentPath(projectId), ProjectArchive::kRootKey, host);
    } catch (const std::exception& e) {
        logCaught(e);
        alertCouldNotOpen();
        return false;
    }
    StateManager* state = stateMgr;
    const int last = static_cast<int>(project->pages.size()) - 1;
    // The state's index may come from a longer project: index 7 in a project of 3 pages opens page
    // 2.
    const int pageIndex = std::clamp(state ? state->currentPage : 0, 0, last);
    try {
        // Building the view is the test of the project. It comes before currentProject is
        // replaced, so a throw here leaves the open project and the state's page index as they
        // were.
        project->pages[static_cast<std::size_t>(pageIndex)]->createPageView(true);
    } catch (const std::exception& e) {
        logCaught(e);
        // The reload after a repair passes false, which keeps a project that still fails from
        // being repaired in a loop.
        if (repairAllowed) return repairAndReload(*project, projectId);
        alertCouldNotOpen();
        return false;
    }
    project->projectId = projectId;  // the file name wins over the stored id
    currentProject = std::move(project);
    if (state) state->currentPage = pageIndex;
    return true;
}

// Works on the project just read, not on currentProject. Elements of all pages are tried, so a
// fault on a page other than the current one is removed in the same pass.
bool DataManager::repairAndReload(Project& project, const std::string& projectId) {
    int removed = 0;
    for (const auto& page : project.pages) {
        if (page->pageView) {
            try {
                page->destroyPageView();
            } catch (const std::exception&) {
                // Tearing down a half-built view can throw as well; dropping the pointer still
                // leaves the page without a view.
                page->pageView.reset();
            }
        }
        std::vector<ElementPtr> failed;
        // Walks a copy, so the loop stays valid whatever building or destroying a view does to the
        // page's own list. Failing elements are collected and removed afterwards.
        for (const auto& element : std::vector<ElementPtr>(page->elements)) {
            try {
                element->constructView();
                element->destroyView();
            } catch (const std::exception&) {
                failed.push_back(element);
            }
        }
        for (const auto& element : failed) {
            try {
                page->removeElementFromPage(element);
            } catch (const std::exception&) {
                // Already out of the list; only its views failed to go.
            }
            ++removed;
        }
    }
    // With nothing removed the file would be written back unchanged and fail again, so the attempt
    // ends here.
    if (removed == 0) {
        alertCouldNotOpen();
        return false;
    }
    showAlert("Error Loading Project",
              "This project contains one or more corrupted elements.  These elements have been deleted and "
              "the project has been repaired.",
              "OK");
    project.projectId = projectId;
    if (!ProjectArchive::writeProject(project, documentPath(projectId))) {
        ui::logf("DataManager: could not write the repaired project %@", projectId);
        return false;
    }
    // Opens from the file just written rather than from this object, whose views have been built
    // and torn down.
    return loadProject(projectId, false);
}

void DataManager::loadProjectOrFallBack(const std::string& projectId) {
    StateManager* state = stateMgr;
    const auto opened = [&](const std::string& id) {
        if (!loadProject(id)) return false;
        if (state) {
            state->currentProjectId = id;
            auto it = std::find(projectIds.begin(), projectIds.end(), id);
            // Position in projectIds, or 0 for a project that opened without being listed.
            state->currentProjectIndex =
                it == projectIds.end() ? 0 : static_cast<int>(it - projectIds.begin());
        }
        return true;
    };
    // A failed request with a project already open changes nothing: that project stays and the
    // others are not tried.
    if (opened(projectId) || currentProject) return;
    for (const auto& id : std::vector<std::string>(projectIds)) {
        // The requested id is skipped, as it has just failed and would bring its alert a second
        // time.
        if (id != projectId && opened(id)) return;
    }
    createBlankProjectAsCurrent();
}

bool DataManager::saveCurrentProject() {
    if (!currentProject) return false;
    std::error_code error;
    if (ProjectArchive::writeProject(*currentProject, documentPath(currentProject->projectId), error)) {
        lastSaveFailed_ = false;
        return true;
    }
    ui::logf("DataManager: could not save the project %@", currentProject->projectId);
    // One alert for a run of failures: fail, fail, success, fail alerts at the first and the last
    // failure, because the success clears the flag.
    if (!lastSaveFailed_)
        showAlert("Error", messageWithCause("Could not save the project.", error, FileAccess::Write), "OK");
    lastSaveFailed_ = true;
    return false;
}

void DataManager::checkHomeIsWritable() {
    // The home first: when it cannot be written, neither can a Documents folder be made in it.
    for (const std::string& folder : {ui::AppFolders::home(), ui::AppFolders::documents()}) {
        std::error_code error;
        // The loop ends at the first folder that fails, so there is at most one alert.
        if (ui::Files::canCreateFilesIn(folder, error)) continue;
        ui::logf("DataManager: %@ cannot be written: %@", folder, error.message());
        showAlert("Error",
                  messageWithCause(ui::stringWithFormat("Projects cannot be saved in %@.", folder), error,
                                   FileAccess::Write),
                  "OK");
        // Told now, the saves of this run that fail for the same reason stay quiet.
        lastSaveFailed_ = true;
        return;
    }
}

bool DataManager::keepsUnsavedProject(const std::string& projectId) {
    // A project whose saves failed before it was ever written (a first start on a full disk) has
    // no file to read: the open one is its only copy, and the person has already been told.
    if (!currentProject || currentProject->projectId != projectId || !lastSaveFailed_ ||
        currentProject->pages.empty() || ui::Files::fileExists(documentPath(projectId))) {
        return false;
    }
    const int last = static_cast<int>(currentProject->pages.size()) - 1;
    const int pageIndex = std::clamp(stateMgr ? stateMgr->currentPage : 0, 0, last);
    const PagePtr& page = currentProject->pages[static_cast<std::size_t>(pageIndex)];
    try {
        if (!page->pageView) page->createPageView(true);
    } catch (const std::exception& e) {
        logCaught(e);
        // The caller then goes on to read the file in the usual way.
        return false;
    }
    if (stateMgr) stateMgr->currentPage = pageIndex;
    return true;
}

void DataManager::deleteProject(const std::string& projectId) {
    auto it = std::find(projectIds.rbegin(), projectIds.rend(), projectId);
    // A reverse iterator's base() is the position after its element, so next(it).base() is the
    // element itself. In {a, b, a}, deleting a removes the one at index 2.
    if (it != projectIds.rend()) projectIds.erase(std::next(it).base());
    ui::Files::removeFile(documentPath(projectId));
}

void DataManager::createBlankProjectAsCurrent() {
    auto project = std::make_shared<Project>(getNewProjectTitle(), projectIds);
    project->linkTo(host);
    projectIds.insert(projectIds.begin(), project->projectId);
    PagePtr page = project->addNewPage();
    page->createPageView(true);
    currentProject = project;
    // Needs currentProject to be set. The result is not used: after a failed save the project
    // stays open in memory, and keepsUnsavedProject recognises it later.
    saveCurrentProject();
    if (StateManager* state = stateMgr) {
        state->currentProjectId = project->projectId;
        state->currentPage = 0;
        state->currentProjectIndex = 0;
    }
}

std::string DataManager::getNewProjectTitle() const {
    return ui::stringWithFormat("Untitled %@", shortDate(projectIdSeconds()));
}

void DataManager::doFileMgmtSetup() {
    StateManager* state = stateMgr;
    bool failures = false;
    for (const auto& entry : ui::Files::listDirectory(ui::AppFolders::documents())) {
        // A stored id list has no use here, since the ids come from the folder listing.
        if (entry == "ProjectIds") {
            ui::log("Delete!");
            ui::Files::removeFile(documentPath(entry));
            continue;
        }
        // The suffix test spares current files: a project named "WiremarkPrjData" converts to a
        // name that has the legacy prefix too.
        if (!ui::hasPrefix(entry, kLegacyPrefix) || ui::hasSuffix(entry, kIdSuffix)) continue;
        // "(null)" is what a missing object formats to in Foundation, so this file was named
        // without an id. It is deleted, not converted.
        if (entry.substr(std::string(kLegacyPrefix).size()) == "(null)") {
            ui::Files::removeFile(documentPath(entry));
            continue;
        }
        // A file that fails does not stop the others; it keeps the pass from being marked as done,
        // so the next start tries again.
        if (!migrateLegacyFile(entry, state)) failures = true;
    }
    if (failures || !state) return;
    state->hasDoneFileMgmt = true;
    // Saved at once, so the pass is not repeated if the run ends before the state is next saved.
    state->saveStateInfo();
}

bool DataManager::migrateLegacyFile(const std::string& fileName, StateManager* state) {
    const std::string legacyId = fileName.substr(std::string(kLegacyPrefix).size());
    ProjectPtr project;
    try {
        project = ProjectArchive::readProjectFile(documentPath(fileName), kLegacyRootPrefix + legacyId);
    } catch (const std::exception& e) {
        ui::logf("DataManager: legacy file %@ left in place: %@", fileName, std::string(e.what()));
        return false;
    }
    const std::string newId = migratedName(project->name, legacyId, projectIds);
    project->projectId = newId;
    if (!ProjectArchive::writeProject(*project, documentPath(newId))) {
        ui::logf("DataManager: legacy file %@ left in place: could not write %@", fileName, newId);
        return false;
    }
    // Comes last: until the new file has been written, the legacy file is the project's one stored
    // copy.
    ui::Files::removeFile(documentPath(fileName));
    // The state would otherwise go on naming an id that no longer has a file.
    if (state && state->currentProjectId == legacyId) state->currentProjectId = newId;
    return true;
}

}  // namespace wm
