/*
 * Drives the application from launch to exit: it picks the project to open, imports project files,
 * saves on leaving and runs the newsletter sign-up. Launch goes in delayed steps, from the window
 * to doAfterStart, which imports the launch file or opens the saved project and then makes sure
 * that one is current. A file opened later passes through beginImportWhileRunning,
 * loadProjectStart and loadProjectFinish, or waits in queuedURLs_ while an import or a transition
 * is under way. Both routes share importProjectFile, which changes the current project only after
 * the new file is written. The data and state managers belong to the view controller, so
 * loadMainNib must come before the rest.
 */
#include "app/WiremarkAppDelegate.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>

#include "app/AppVersion.h"
#include "app/EditorModes.h"
#include "app/SingleInstance.h"
#include "app/VGAOutManager.h"
#include "app/WiremarkViewController.h"
#include "canvas/PageView.h"
#include "model/DataManager.h"
#include "model/ModelAlerts.h"
#include "model/ProjectArchive.h"
#include "model/ProjectId.h"
#include "model/StateManager.h"
#include "platform/base/Exception.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/services/MailingListClient.h"
#include "platform/services/RatePrompt.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/Settings.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/Application.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/views/Window.h"

namespace wm {

namespace {

constexpr double kLaunchStepDelay = 0.05;

std::string documentPath(const std::string& name) { return ui::AppFolders::documents() + "/" + name; }

// Only this editor saves into its home, and it has not saved yet: every temporary file there
// is what a save cut short by a kill or a power cut left (the defaults are saved into the home
// itself).
void removeInterruptedSaves() {
    for (const std::string& folder :
         {ui::AppFolders::home(), ui::AppFolders::documents(), ui::AppFolders::temporary()}) {
        if (const int removed = ui::Files::removeInterruptedWrites(folder))
            ui::logf("removed %@ files of interrupted saves from %@", removed, folder);
    }
}

// A failure of the disk, or of this machine's rights, names its cause; a file that is missing,
// too large or not a project file is simply not one that can be imported.
void alertImportFailed(const std::error_code& error = {}, FileAccess access = FileAccess::Read) {
    showAlert("Error", messageWithCause("Could not import Wiremark Project File.", error, access), "OK");
}

// True for causes that lie in what was opened, such as a missing path, a folder or a file over the
// size limit. Others, such as EACCES or EIO, give false, and importProjectFile then passes the
// error on to the alert.
bool isFaultOfTheFileItself(const std::error_code& error) {
    switch (error.value()) {
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case EINVAL:
        case EFBIG:
        case ELOOP:
        case ENXIO:
            return true;
        default:
            return false;
    }
}

}  // namespace

WiremarkAppDelegate::WiremarkAppDelegate() = default;

// The listener thread is stopped first because its handler posts files to the main run loop. The
// delayed calls registered under this object go next; the one in beginImportWhileRunning that
// leaves the presentation holds only the controller, so it does not keep the delegate alive.
WiremarkAppDelegate::~WiremarkAppDelegate() {
    // Nothing may be handed over to an application that is going.
    if (singleInstance) singleInstance->stopListening();
    ui::RunLoop::main().cancelAll(this);
}

// Null when the application has no delegate or one of another type, so callers must check.
WiremarkAppDelegate* WiremarkAppDelegate::current() {
    return dynamic_cast<WiremarkAppDelegate*>(ui::Application::shared().delegate().get());
}

// ---- Launch ----

void WiremarkAppDelegate::loadMainNib() {
    window = std::make_shared<ui::Window>();
    window->setBackgroundColor(ui::Color::black());
    viewController = std::make_shared<WiremarkViewController>();
    viewController->awakeFromNib();
}

bool WiremarkAppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application&,
                                                                   const ui::LaunchOptions& options) {
    removeInterruptedSaves();
    ui::RatePrompt& rating = ui::RatePrompt::shared();
    rating.appName = kAppName;
    // Leaves out the first character of kAppVersion, which therefore must not be empty.
    rating.appVersion = std::string(kAppVersion).substr(1);

    loadMainNib();
    window->addSubview(viewController->view());
    window->makeKeyAndVisible();
    viewController->resetUIToFront();
    viewController->firstAnimation();
    const std::optional<std::string> url = options.url;
    // Kept so that applicationHandleOpenURL can recognise the launch file if it is delivered again
    // during the launch, and not import it twice.
    launchURL_ = url;
    // These files are not imported during the launch; they wait in the queue for openQueuedFile,
    // in the order given.
    for (const auto& path : filesOpenedAtLaunch) queuedURLs_.push_back(ui::Application::fileURLForPath(path));
    if (singleInstance) {
        // Called on the listener's thread: the file is opened on the main thread, as a dropped one.
        singleInstance->startListening([](const std::string& path) {
            // The path is copied into the posted call, because the listener's string is gone by
            // the time the main thread runs it.
            ui::RunLoop::main().postFromAnyThread([path] { ui::Application::shared().openFile(path); });
        });
    }
    // The project is loaded from the run loop after this method has returned. The closure holds
    // the delegate, so it is still there when the step runs.
    ui::RunLoop::main().performAfterDelay(
        kLaunchStepDelay, [keep = self(), url] { keep->doAfterStart(url); }, this);
    return true;
}

// The order matters: ensureCurrentProject only acts when the step before it left no project, and
// loadInitialProject comes after both so that there is a project to show.
void WiremarkAppDelegate::doAfterStart(const std::optional<std::string>& url) {
    if (!viewController) return;
    startAnalyticsSession();
    checkForProjectInOptions(url);
    ensureCurrentProject();
    viewController->loadInitialProject();
    ui::RunLoop::main().performAfterDelay(
        kLaunchStepDelay, [vc = viewController] { vc->startingAnimation(); }, viewController.get());
    viewController->resetUIToFront();
    ui::RatePrompt::shared().appLaunched();
}

void WiremarkAppDelegate::startAnalyticsSession() const {
    // The key is handed over and nothing else: it is never written anywhere.
    ui::Analytics::startSession(ui::Settings::value("analyticsKey").value_or(""));
}

// A launch file that imports well becomes the open project, and the saved one is not loaded at
// all. With no launch file, or one that fails, the saved project is opened.
void WiremarkAppDelegate::checkForProjectInOptions(const std::optional<std::string>& url) {
    if (!viewController || !viewController->dataMgr || !viewController->stateMgr) return;
    if (url && importProjectFile(*url)) {
        viewController->stateMgr->currentPage = 0;
        const auto& project = viewController->dataMgr->currentProject;
        try {
            // importProjectFile refuses a project without pages, so front() exists here. If
            // building the view throws, the project still stays current.
            project->pages.front()->createPageView(true);
        } catch (const std::exception& e) {
            ui::logf("WiremarkAppDelegate: the imported project's page could not be built: %@",
                     std::string(e.what()));
        }
        return;
    }
    openSavedProject(true);
}

void WiremarkAppDelegate::openSavedProject(bool atLaunch) {
    StateManager& state = *viewController->stateMgr;
    DataManager& store = *viewController->dataMgr;
    // Written to disk before any project is loaded. Only saveForLeaving clears the flag, so if the
    // process dies in between, the saved state still says true.
    state.didCrash = true;
    if (!state.saveStateInfo()) ui::log("WiremarkAppDelegate: could not save the state");
    if (atLaunch) ui::logf("currentProjectId: %@", state.currentProjectId.value_or("(null)"));
    if (store.projectIds.empty()) {
        store.createBlankProjectAsCurrent();
        return;
    }
    std::string id = state.currentProjectId.value_or("");
    // A saved id whose file has gone falls back to the first project of the list.
    if (std::find(store.projectIds.begin(), store.projectIds.end(), id) == store.projectIds.end()) {
        id = store.projectIds.front();
    }
    store.loadProjectOrFallBack(id);
}

// A last resort for when nothing could be opened: the ids are tried in list order until one loads,
// and a blank project is made if none does. With three ids of which the first fails, the second is
// opened and the index becomes 1, provided the list has not changed.
void WiremarkAppDelegate::ensureCurrentProject() {
    DataManager& store = *viewController->dataMgr;
    StateManager& state = *viewController->stateMgr;
    if (store.currentProject) return;
    // Goes over a copy, so the loop stays valid even if loading changes the list. For the same
    // reason the index is looked up afterwards and not counted along.
    for (const auto& id : std::vector<std::string>(store.projectIds)) {
        if (!store.loadProject(id)) continue;
        state.currentProjectId = id;
        auto it = std::find(store.projectIds.begin(), store.projectIds.end(), id);
        state.currentProjectIndex = static_cast<int>(it - store.projectIds.begin());
        return;
    }
    store.createBlankProjectAsCurrent();
    state.currentPage = 0;
}

// Reads, checks and writes the file under a new id before it touches the store's list or current
// project, so a false return leaves the open project in place. On success the project, its id and
// its index are set, but not the page: the callers set currentPage to 0 themselves.
bool WiremarkAppDelegate::importProjectFile(const std::string& url) {
    ui::Analytics::logEvent("Imported Wiremark Project File");
    DataManager& store = *viewController->dataMgr;
    StateManager& state = *viewController->stateMgr;
    const std::optional<std::string> path = ui::Application::pathForFileURL(url);
    if (!path) {
        ui::log("WiremarkAppDelegate: an opened address that is not a file was refused");
        alertImportFailed();
        return false;
    }
    std::error_code readError;
    const auto data = ui::Files::readFile(*path, ProjectArchive::kMaxFileBytes, readError);
    if (!data) {
        ui::logf("WiremarkAppDelegate: the opened file cannot be read: %@", readError.message());
        // The log has the exact error in either case; the alert gets it only when the disk or the
        // rights are to blame.
        alertImportFailed(isFaultOfTheFileItself(readError) ? std::error_code() : readError);
        return false;
    }
    std::shared_ptr<Project> project;
    try {
        project = ProjectArchive::readProject(*data, ProjectArchive::kRootKey, viewController.get());
    } catch (const std::exception& e) {
        ui::logf("WiremarkAppDelegate: the opened file is not a sound project: %@", std::string(e.what()));
        alertImportFailed();
        return false;
    }
    if (!project || project->pages.empty()) {
        alertImportFailed();
        return false;
    }
    // The id is made unique against the ids in the list, so importing the same file twice gives
    // two projects instead of replacing the first.
    const std::string newId =
        makeUniqueProjectId(project->name, projectIdSeconds(), ProjectIdForm::Create, store.projectIds);
    project->projectId = newId;
    std::error_code writeError;
    if (!ProjectArchive::writeProject(*project, documentPath(newId), writeError)) {
        ui::logf("WiremarkAppDelegate: could not write the imported project %@", newId);
        alertImportFailed(writeError, FileAccess::Write);
        return false;
    }
    // The list is rebuilt only after the write, so that the new file can be found. The position is
    // then searched for, since the new id need not come last.
    store.projectIds.clear();
    store.loadProjectIds();
    // Must come before the assignment below: it reaches the old pages through currentProject, and
    // after the switch their views would stay on screen.
    releaseCurrentProjectViews();
    store.currentProject = project;
    state.currentProjectId = newId;
    auto it = std::find(store.projectIds.begin(), store.projectIds.end(), newId);
    if (it == store.projectIds.end()) {
        ui::logf("WiremarkAppDelegate: the imported project %@ is not in the list; showing the first", newId);
        state.currentProjectIndex = 0;
    } else {
        state.currentProjectIndex = static_cast<int>(it - store.projectIds.begin());
    }
    return true;
}

void WiremarkAppDelegate::releaseCurrentProjectViews() {
    const auto& project = viewController->dataMgr->currentProject;
    if (!project) return;
    // Pages without a view are passed over, which includes the page whose view loadProjectFinish
    // has already destroyed.
    for (const auto& page : project->pages) {
        if (!page->pageView) continue;
        page->pageView->removeFromSuperview();
        page->destroyPageView();
    }
}

// ---- Life cycle ----

void WiremarkAppDelegate::applicationDidBecomeActive(ui::Application&) {
    startAnalyticsSession();
    ui::RatePrompt::shared().appLaunched();
    // saveForLeaving takes the external display down, so a presentation that was running has to
    // push its page again on return.
    if (viewController && viewController->stateMgr &&
        viewController->stateMgr->appViewState == AppViewState::Presentation) {
        viewController->pushToVGA();
    }
}

// Shared by going inactive and by exit. The state is saved first, and a failure there does not
// keep the project from being saved. The exit path writes the archive directly and logs a failure;
// the other goes through the store.
void WiremarkAppDelegate::saveForLeaving(bool alertOnFailure) {
    if (!viewController) return;
    if (auto& state = viewController->stateMgr) {
        state->didCrash = false;
        if (!state->saveStateInfo()) ui::log("WiremarkAppDelegate: could not save the state");
    }
    if (auto& store = viewController->dataMgr; store && store->currentProject) {
        if (alertOnFailure) {
            store->saveCurrentProject();
        } else if (!ProjectArchive::writeProject(*store->currentProject,
                                                 documentPath(store->currentProject->projectId))) {
            ui::logf("WiremarkAppDelegate: could not save the project %@ at exit",
                     store->currentProject->projectId);
        }
    }
    if (viewController->vgaOutMgr) viewController->vgaOutMgr->tearDownVGAOutput();
}

void WiremarkAppDelegate::applicationWillResignActive(ui::Application&) { saveForLeaving(true); }

// No time is left for an alert: a failure is only logged.
void WiremarkAppDelegate::applicationWillTerminate(ui::Application&) { saveForLeaving(false); }

// ---- Files opened while running ----

bool WiremarkAppDelegate::applicationHandleOpenURL(ui::Application&, const std::string& url) {
    if (!viewController || !viewController->stateMgr) return true;
    // Still launching: the launch path imports the launch file; another file waits its turn.
    if (!viewController->stateMgr->isRunning) {
        // The launch file is dropped here because doAfterStart imports it. Another address is
        // queued.
        if (url != launchURL_) queuedURLs_.push_back(url);
        return true;
    }
    if (importRunning_ || !viewController->canStartTransition()) {
        queuedURLs_.push_back(url);
        return true;
    }
    beginImportWhileRunning(url);
    return true;
}

void WiremarkAppDelegate::openQueuedFile() {
    if (queuedURLs_.empty() || importRunning_ || !viewController || !viewController->canStartTransition())
        return;
    // Copied before the pop, which destroys the element that front() refers to. One file is taken
    // per call, since the import it starts blocks the next.
    const std::string url = queuedURLs_.front();
    queuedURLs_.pop_front();
    beginImportWhileRunning(url);
}

// Gets the editor back to the project view and then starts the load. Both import flags stay set
// through the delays and the animation until loadProjectFinish clears them, so files opened
// meanwhile are queued.
void WiremarkAppDelegate::beginImportWhileRunning(const std::string& url) {
    importRunning_ = true;
    auto vc = viewController;
    vc->modes->importInProgress = true;
    // A title being typed belongs to the project shown now.
    vc->stopChangeProjectTitle();
    const AppViewState mode = vc->stateMgr->appViewState;
    if (mode == AppViewState::PageView) {
        vc->modes->projectViewSelected(true);
    } else if (mode == AppViewState::Presentation) {
        vc->modes->transitionFromPresentationToPageViewStart(true);
        // From a presentation the way back has two steps: the page view first, the project view a
        // second later. The load starts at 1.5 s, half a second after the second step.
        ui::RunLoop::main().performAfterDelay(
            1.0, [vc] { vc->modes->projectViewSelected(true); }, this);
    }
    showAlert("Wiremark", "Loading Wiremark Project File...", "OK");
    ui::RunLoop::main().performAfterDelay(
        1.5, [keep = self(), url] { keep->loadProjectStart(url); }, this);
}

void WiremarkAppDelegate::loadProjectStart(const std::string& url) {
    // The animation's end callback carries no address, so it is kept here for loadProjectFinish,
    // which treats an empty value as a load that has been dropped.
    loadFileUrl = url;
    auto vc = viewController;
    vc->modes->beginTransition();
    PagePtr page = vc->currentPage();
    ui::View::beginAnimations("loadProject");
    ui::View::setAnimationDuration(0.25);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationBeginsFromCurrentState(true);
    // The import hangs on the end of this animation, so the old page has slid out to the left
    // before its view is destroyed.
    ui::View::setAnimationDidStop([keep = self()](const std::string& id, bool finished, void* context) {
        keep->loadProjectFinish(id, finished, context);
    });
    if (page && page->pageView) {
        ui::Rect f = page->pageView->frame();
        f.origin.x = -1200;
        page->pageView->setFrame(f);
    }
    vc->showLoadingIndicator(true);
    ui::View::commitAnimations();
}

void WiremarkAppDelegate::loadProjectFinish(const std::string&, bool, void*) {
    auto vc = viewController;
    if (!vc) return;
    if (!loadFileUrl) {
        vc->showLoadingIndicator(false);  // the load it was shown for is gone
        return;
    }
    // Done before the import, while currentPage() still gives the old project's page. Afterwards
    // it would give the new one's, or the reopened one's.
    if (PagePtr page = vc->currentPage(); page && page->pageView) {
        page->pageView->removeFromSuperview();
        page->destroyPageView();
    }
    if (!importProjectFile(*loadFileUrl)) {
        // The project that was open comes back from its file, on its first page, built once.
        vc->stateMgr->currentPage = 0;
        openSavedProject(false);
        ensureCurrentProject();
    }
    vc->stateMgr->currentPage = 0;
    PagePtr page = vc->currentPage();
    if (page) {
        // Reopening the saved project may have built the view already; a second one is not made.
        if (!page->pageView) page->createPageView(true);
        const ui::Size size = page->canvasSize;
        // A canvas without a size would divide by zero, so it keeps its scale. Otherwise the page
        // is fitted into a square of 769: a canvas of 1024 by 768 gets min(0.751, 1.001) = 0.751
        // and shows at about 769 by 577.
        if (size.width > 0 && size.height > 0) {
            const float s = std::min(769 / size.width, 769 / size.height);
            page->pageView->setTransform(ui::AffineTransform::scale(s, s));
        }
        // Read after the transform, so the frame has the scaled size. The page starts at x = 1200,
        // to the right, and the animation below brings it to its preview position.
        ui::Rect f = page->pageView->frame();
        f.origin = {1200, 90};
        page->pageView->setFrame(f);
        page->pageView->userInteractionEnabled = false;
        vc->view()->addSubview(page->pageView);
    }
    // The block captures locals by reference, so it must have run by the time this method returns.
    ui::View::animate(0.25, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        vc->setProjectPreviewImagePosition();
        vc->projectPageControl->setCurrentPage(vc->stateMgr->currentProjectIndex);
        vc->projectTitle->setText(vc->dataMgr->currentProject ? vc->dataMgr->currentProject->name : "");
        vc->showLoadingIndicator(false);
    });
    loadFileUrl.reset();
    vc->projectPageControl->setNumberOfPages(static_cast<int>(vc->dataMgr->projectIds.size()));
    // Set again after the count: an import adds a project, so the new index can lie past the old
    // number of pages.
    vc->projectPageControl->setCurrentPage(vc->stateMgr->currentProjectIndex);
    vc->resetUIToFront();
    // Cleared before endTransition, because openQueuedFile does nothing while importRunning_ is
    // set.
    importRunning_ = false;
    vc->modes->importInProgress = false;
    vc->modes->endTransition();
}

}  // namespace wm

namespace wm {

// ---- The newsletter sign-up ----

void WiremarkAppDelegate::signUp(const std::string& email, bool showActivity) {
    const std::optional<std::string> key = ui::Settings::value("mailingListKey");
    const std::optional<std::string> listId = ui::Settings::value("mailingListId");
    if (!key || !listId || !ui::MailingListClient::endpoint()) {
        showAlert("Sign up", "The newsletter sign-up is not set up on this computer.", "Ok");
        return;
    }
    // The client never sends such an address; saying so beats a "could not reach" later.
    if (!ui::MailingListClient::isAcceptableAddress(email)) {
        showAlert("Sign up", "Please enter a valid email address.", "Ok");
        return;
    }
    ui::MailingListClient::setServiceKey(*key);
    auto request = std::make_shared<ui::MailingListClient>();
    const int requestId = nextSignUpId_++;
    // The delegate owns the request through signUps and the request owns its callbacks. A strong
    // reference in them would form a cycle; with a weak one, a reply that comes after the delegate
    // has gone is ignored.
    std::weak_ptr<WiremarkAppDelegate> weak = weak_from_this();
    request->didSucceed = [weak, requestId](ui::MailingListClient& finished) {
        if (auto delegate = weak.lock()) {
            // The reply is handled first, because signUpFinished gives up the delegate's hold on
            // the request that `finished` refers to.
            delegate->signupDidSucceed(finished);
            delegate->signUpFinished(requestId);
        }
    };
    request->didFail = [weak, requestId](ui::MailingListClient& finished) {
        if (auto delegate = weak.lock()) {
            delegate->signupDidFail(finished);
            delegate->signUpFinished(requestId);
        }
    };
    // Entered before subscribe, so that a callback finds its request however soon it comes.
    signUps[requestId] = request;
    list = request;
    request->subscribe(email, *listId, false);
    if (showActivity) ui::Application::shared().networkActivityIndicatorVisible = true;
}

// Only this request goes; the indicator goes with the last one.
void WiremarkAppDelegate::signUpFinished(int requestId) {
    auto it = signUps.find(requestId);
    if (it == signUps.end()) return;
    // `list` names the newest request. If the first of two finishes, `list` still points to the
    // second and the indicator stays on until that one is done as well.
    if (list == it->second) list.reset();
    signUps.erase(it);
    if (signUps.empty()) ui::Application::shared().networkActivityIndicatorVisible = false;
}

void WiremarkAppDelegate::signupDidSucceed(ui::MailingListClient&) {
    showAlert("Sign up", "Congratulations! You will be receiving a confirmation email soon.", "Thanks!");
}

// A reply that came back and refused is not a lost connection.
void WiremarkAppDelegate::signupDidFail(ui::MailingListClient& request) {
    if (request.httpStatus != 0) {
        showAlert("Sign up",
                  "Sorry, your sign-up could not be completed. Please check the address and try again.",
                  "Ok");
    } else {
        showAlert(
            "Sign up",
            "Sorry, we couldn't reach our mail servers. Please check your internet connection and try again.",
            "Ok");
    }
}

}  // namespace wm
