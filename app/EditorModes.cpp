/*
 * Moves the editor between the project view, the page editor and presentation, and restores the
 * saved mode at start-up. A change is split into a Start, which calls beginTransition and sets the
 * views moving, and a Finish, which runs from the animation's did-stop callback or a run loop
 * delay and calls endTransition. The entry methods check that a change may start and that the
 * current mode is the expected one. Each change writes appViewState at its own point, so code run
 * between Start and Finish may still see the old mode. The callbacks hold the controller through
 * vc.self(), which keeps it alive until they have run.
 */
#include "app/EditorModes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/AppVersion.h"
#include "app/VGAOutManager.h"
#include "app/WiremarkAppDelegate.h"
#include "app/WiremarkViewController.h"
#include "canvas/PageView.h"
#include "model/DataManager.h"
#include "model/HistoryManager.h"
#include "model/ModelAlerts.h"
#include "model/Page.h"
#include "model/StateManager.h"
#include "panels/EditOptionsViewController.h"
#include "panels/ElementPalette.h"
#include "panels/PageViewerPanel.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/views/PopoverController.h"
#include "platform/views/Toolbar.h"

namespace wm {

namespace {

// The strip waits this far off the left edge while the project view shows.
constexpr float kStripXInProjectView = -240;

void setFrameOrigin(ui::View& view, ui::Point origin) {
    ui::Rect f = view.frame();
    f.origin = origin;
    view.setFrame(f);
}

ui::Rect pageControlFrame(bool landscape) {
    return landscape ? ui::Rect{0, 653, 1024, 50} : ui::Rect{0, 900, 768, 50};
}

// A mode change's animation, and the wait before a deferred Finish.
constexpr double kModeSeconds = 0.25;

// The title and the four buttons, which show only in the project view, and its page control.
std::vector<std::shared_ptr<ui::View>> projectViewControls(const WiremarkViewController& vc) {
    // The Start that leaves the project view hides this whole list and the Finish that enters it
    // shows it again, so a control added here follows both ways.
    return {vc.projectPageControl,     vc.projectTitle,        vc.projectDeleteButton,
            vc.projectSendEmailButton, vc.projectAddNewButton, vc.projectDuplicateButton};
}

}  // namespace

void EditorModes::showLoadingIndicator(bool shown) {
    ui::ActivityIndicator* indicator = vc_.loadingIndicator.get();
    if (!indicator) return;
    if (shown) {
        indicator->startAnimating();
        indicator->setHidden(false);
    } else {
        indicator->stopAnimating();
        indicator->setHidden(true);
    }
}

// ---- The start-up restore ----

void EditorModes::startingAnimation() {
    // Restores the mode saved in stateMgr. The did-stop callback is set whether or not there is a
    // page, and goes on to the load method for that mode.
    WiremarkViewController& vc = vc_;
    transitionInProgress = true;
    PagePtr page = vc.currentPage();
    std::shared_ptr<PageView> pageView = page ? page->pageView : nullptr;
    auto keep = vc.self();
    ui::View::beginAnimations("startingAnimation");
    ui::View::setAnimationDuration(0.75);
    if (vc.stateMgr->appViewState != AppViewState::ProjectView) {
        // A saved presentation, and any other mode, comes back as page view.
        vc.stateMgr->appViewState = AppViewState::PageView;
        // Beyond the screen's 1024 by 768 points, so the page is out of sight until it is laid
        // out.
        if (pageView) setFrameOrigin(*pageView, {1400, 1400});
        ui::View::setAnimationDidStop([keep](const std::string& id, bool finished, void* context) {
            keep->loadPageView(id, finished, context);
        });
    } else {
        // The sizes are divisors below, so a canvas without one is left unscaled.
        if (pageView && page->canvasSize.width > 0 && page->canvasSize.height > 0) {
            float scale = 769 / page->canvasSize.width;
            // The smaller ratio keeps the whole canvas within 769 points each way: 1024 by 768
            // gives 0.751 and 1.001, so 0.751 is used.
            scale = std::min(scale, 769 / page->canvasSize.height);
            setFrameOrigin(*pageView, {1500, 200});
            pageView->setTransform(ui::AffineTransform::scale(scale, scale));
        }
        ui::View::setAnimationDidStop([keep](const std::string& id, bool finished, void* context) {
            keep->loadProjectsView(id, finished, context);
        });
    }
    ui::View::commitAnimations();
}

void EditorModes::loadPageView() {
    WiremarkViewController& vc = vc_;
    // Nothing has been cut or copied yet; CanvasGestures turns Paste on when the clipboard gets
    // its first elements.
    if (vc.editOptionsVC && vc.editOptionsVC->pasteButton) vc.editOptionsVC->pasteButton->setEnabled(false);
    showLoadingIndicator(false);
    PagePtr page = vc.currentPage();
    if (page && page->pageView) {
        vc.view()->addSubview(page->pageView);
        setFrameOrigin(*page->pageView, {1400, 1400});
    }
    vc.pageViewer->setupPageViewer(vc.dataMgr->currentProject);
    vc.pageViewer->updatePageButtonImages();

    // The page editor's title names the project, as after the change from the project view.
    vc.toolbarTitle->setText(vc.dataMgr->currentProject ? vc.dataMgr->currentProject->name : std::string());
    vc.topPageToolbar->setHidden(false);
    vc.toolbarTitle->setHidden(false);
    vc.adjustCanvasPosition();
    vc.resetUIToFront();
    vc.pageViewer->slideInViewer();
    vc.elementPalette->slideInPalette();

    vc.projectsButton->setTitle("Projects");
    vc.setTopToolbarForPageView(false);

    vc.doneStartAnimation = true;
    vc.hideStartArtwork();
    // The strip's layout calls take true for portrait, hence the negation.
    vc.pageViewer->layoutForOrientation(!vc.isLandscape());
    vc.pageViewer->placeAt(PageViewerPanel::kOpenX, !vc.isLandscape());
    // Any stored text other than the current version shows the splash: with kAppVersion at "v1.3",
    // a stored "v1.2" or an empty string does, and "v1.3" does not.
    if (vc.stateMgr->hasSeenSplashForVersion != std::string(kAppVersion)) vc.showSplashScreen();
    finishRestore();
}

void EditorModes::loadProjectsView() {
    WiremarkViewController& vc = vc_;
    // Every end of a start stops the wheel; a turning one asks the host for frames forever.
    showLoadingIndicator(false);
    PagePtr page = vc.currentPage();
    if (page && page->pageView) {
        vc.view()->addSubview(page->pageView);
        // In the project view the page is just a preview and must not take touches;
        // transitionFromProjectToPageViewFinish turns them on again.
        page->pageView->userInteractionEnabled = false;
        setFrameOrigin(*page->pageView, {1200, 90});
    }
    vc.topPageToolbar->setHidden(false);
    vc.toolbarTitle->setHidden(false);
    vc.projectAddNewButton->setHidden(false);
    vc.projectDuplicateButton->setHidden(false);
    vc.projectsButton->setTitle("New Project");
    vc.projectPageControl->setHidden(false);
    vc.projectTitle->setHidden(false);
    vc.projectDeleteButton->setHidden(false);
    vc.projectSendEmailButton->setHidden(false);
    vc.projectTitle->setText(vc.dataMgr->currentProject ? vc.dataMgr->currentProject->name : std::string());

    vc.setTopToolbarForProjectView(false);
    // The preview was placed at x = 1200, outside the screen, and moves from there to its place.
    ui::View::animate(0.25, 0, ui::AnimationOptionCurveEaseInOut,
                      [&vc] { vc.setProjectPreviewImagePosition(); });
    vc.pageViewer->hideViewer();

    vc.doneStartAnimation = true;
    vc.hideStartArtwork();
    vc.projectPageControl->setFrame(pageControlFrame(vc.isLandscape()));
    vc.pageViewer->layoutForOrientation(!vc.isLandscape());
    // Set after the layout, so that the strip rests at its off-screen position, ready to slide in.
    vc.pageViewer->placeAt(kStripXInProjectView, !vc.isLandscape());
    // The spinner's frames would repaint the window for as long as it turned.
    showLoadingIndicator(false);
    if (vc.stateMgr->hasSeenSplashForVersion != std::string(kAppVersion)) vc.showSplashScreen();
    finishRestore();
}

void EditorModes::finishRestore() {
    // Raised before endTransition, because that call may open a queued file at once, and whatever
    // this runs should find the restore done.
    hasRestoredMode = true;
    endTransition();
}

// The common end of the restore and of every mode change; a Finish that skipped it would leave
// transitionInProgress set.
void EditorModes::endTransition() {
    // Cleared before the queued file is opened, since a file that arrived during the change is
    // handled right here and must not find it still in progress.
    transitionInProgress = false;
    if (WiremarkAppDelegate* delegate = WiremarkAppDelegate::current()) delegate->openQueuedFile();
}

// ---- The loading overlay ----

void EditorModes::showLoadingScreen() {
    ui::View* overlay = vc_.loadingView.get();
    if (!overlay) return;
    vc_.view()->bringSubviewToFront(overlay);
    // Made transparent before it is unhidden, so the overlay fades in from nothing to 0.4 without
    // a flash.
    overlay->setAlpha(0);
    overlay->setHidden(false);
    ui::View::animate(0.2, 0, ui::AnimationOptionAllowUserInteraction,
                      [overlay] { overlay->setAlpha(0.4f); });
}

void EditorModes::hideLoadingScreen() {
    std::shared_ptr<ui::View> overlay = vc_.loadingView;
    if (!overlay) return;
    auto keep = vc_.self();
    ui::View::animate(
        0.2, 0, ui::AnimationOptionAllowUserInteraction, [&overlay] { overlay->setAlpha(0); },
        [keep, overlay](bool) {
            // Hidden once the fade is over, not before, or the fade would not be seen. The
            // callback ignores its flag, so an animation that was cut short hides the overlay too.
            overlay->setHidden(true);
            keep->view()->sendSubviewToBack(overlay.get());
        });
}

// ---- The project view to the page editor ----

void EditorModes::openPreviewInPageView() {
    WiremarkViewController& vc = vc_;
    if (!canStartTransition() || vc.mode() != AppViewState::ProjectView) return;
    // A negative index means no project is chosen, so there is nothing to open.
    if (vc.stateMgr->currentProjectIndex < 0 || !vc.dataMgr->currentProject) return;
    beginTransition();
    showLoadingIndicator(true);
    vc.view()->bringSubviewToFront(vc.loadingIndicator.get());
    // Here the mode changes before the Start runs, the reverse of projectViewSelected.
    vc.stateMgr->appViewState = AppViewState::PageView;
    // The Start does its work in a later turn of the run loop, after this call has put the spinner
    // up.
    ui::RunLoop::main().performAfterDelay(
        0.01, [keep = vc.self()] { keep->transitionFromProjectToPageViewStart(); }, &vc);
}

void EditorModes::transitionFromProjectToPageViewStart() {
    WiremarkViewController& vc = vc_;
    // openPreviewInPageView has already called this when the change comes through it, so
    // beginTransition must bear two calls for one endTransition.
    beginTransition();
    if (vc.editOptionsVC && vc.editOptionsVC->pasteButton) vc.editOptionsVC->pasteButton->setEnabled(false);
    // Through the selection's own exit, so that every element leaves its selected look.
    vc.unselectAllControls();
    // Touches from the project view must not count as fingers on the canvas, where the quick menu
    // checks this set.
    vc.currentTouches.clear();
    vc.pageViewer->setupPageViewer(vc.dataMgr->currentProject);
    vc.pageViewer->updatePageButtonImages();

    PagePtr page = vc.currentPage();
    auto keep = vc.self();
    ui::View::beginAnimations("projectToPageView");
    ui::View::setAnimationDuration(kModeSeconds);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationDidStop(
        [keep](const std::string&, bool, void*) { keep->modes->transitionFromProjectToPageViewFinish(); });
    vc.toolbarTitle->setText(vc.dataMgr->currentProject ? vc.dataMgr->currentProject->name : std::string());
    // Drops the preview's scale before adjustCanvasPosition lays the page out for editing.
    if (page && page->pageView) page->pageView->setTransform(ui::AffineTransform::identity());
    vc.adjustCanvasPosition();
    for (const auto& view : projectViewControls(vc)) view->setHidden(true);
    ui::View::commitAnimations();
}

void EditorModes::transitionFromProjectToPageViewFinish() {
    WiremarkViewController& vc = vc_;
    // The page may have been missing at the Start or have no view yet, so it is looked up again
    // here.
    if (PagePtr page = vc.currentPage(); page && page->pageView)
        page->pageView->userInteractionEnabled = true;
    vc.pageViewer->slideInViewer();
    vc.elementPalette->slideInPalette();
    vc.projectsButton->setTitle("Projects");
    vc.resetUIToFront();
    vc.setTopToolbarForPageView(true);
    // The quick help opens by itself the first time a person reaches a page.
    if (!vc.stateMgr->hasSeenHelp) {
        vc.helpButtonClicked();
        vc.stateMgr->hasSeenHelp = true;
    }
    // Stops the spinner that openPreviewInPageView started.
    showLoadingIndicator(false);
    endTransition();
}

// ---- The page editor to the project view ----

void EditorModes::projectViewSelected(bool forImport) {
    WiremarkViewController& vc = vc_;
    // An import has a check of its own, so it can be let through under different conditions from a
    // tap.
    if (!(forImport ? canStartImportTransition() : canStartTransition())) return;
    if (vc.mode() != AppViewState::PageView) return;
    vc.projectListPopover->dismissPopoverAnimated(true);
    vc.genericPopover->dismissPopoverAnimated(true);
    vc.selectionBox->setHidden(true);
    vc.unselectAllControls();
    transitionFromPageToProjectViewStart();
    // Set after the Start, which runs in page view.
    vc.stateMgr->appViewState = AppViewState::ProjectView;
}

void EditorModes::transitionFromPageToProjectViewStart() {
    WiremarkViewController& vc = vc_;
    beginTransition();
    // Undo does not reach across a visit to the project view; going to presentation keeps the
    // history.
    vc.historyMgr->clearHistory();
    PagePtr page = vc.currentPage();
    // Comes before the save because it also replaces a pageScale that is not a number with 0.75.
    if (page && page->pageView) vc.resetPageCanvasZoom();
    vc.refreshPreviewThenSave();
    if (page && page->pageView) page->pageView->userInteractionEnabled = false;
    vc.pageViewer->hideViewer();
    vc.elementPalette->hidePalette();
    vc.unselectAllControls();
    vc.adjustCanvasPosition();
    // The wait equals the animation length. By the time the Finish runs, projectViewSelected has
    // set the mode to ProjectView.
    ui::RunLoop::main().performAfterDelay(
        kModeSeconds, [keep = vc.self()] { keep->modes->transitionFromPageToProjectViewFinish(); }, &vc);
    vc.projectsButton->setTitle("New Project");
}

void EditorModes::transitionFromPageToProjectViewFinish() {
    WiremarkViewController& vc = vc_;
    const std::string name = vc.dataMgr->currentProject ? vc.dataMgr->currentProject->name : std::string();
    ui::View::animate(kModeSeconds, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        vc.toolbarTitle->setText("Wiremark");
        vc.setProjectPreviewImagePosition();
        for (const auto& view : projectViewControls(vc)) view->setHidden(false);
        vc.projectTitle->setText(name);
    });
    // The page control is shared: here its dots stand for projects, in presentation for the pages
    // of one project. Each Finish therefore sets both the count and the current dot.
    vc.projectPageControl->setNumberOfPages(static_cast<int>(vc.dataMgr->projectIds.size()));
    vc.projectPageControl->setCurrentPage(vc.stateMgr->currentProjectIndex);
    vc.projectPageControl->setFrame(pageControlFrame(vc.isLandscape()));
    vc.resetUIToFront();
    vc.setTopToolbarForProjectView(true);
    endTransition();
}

// ---- The page editor to presentation and back ----

void EditorModes::presentationModeButtonClick() {
    WiremarkViewController& vc = vc_;
    if (!canStartTransition() || vc.mode() != AppViewState::PageView) return;
    vc.genericPopover->dismissPopoverAnimated(true);
    vc.projectListPopover->dismissPopoverAnimated(true);
    // Checked before beginTransition, so this early return leaves no change open that would need
    // an endTransition.
    if (!vc.dataMgr->currentProject || vc.dataMgr->currentProject->pages.empty()) {
        showAlert("Presentation Mode", "There are no pages to present.", "OK");
        return;
    }
    vc.unselectAllControls();
    transitionFromPageToPresentationStart();
}

void EditorModes::transitionFromPageToPresentationStart() {
    WiremarkViewController& vc = vc_;
    beginTransition();
    vc.unselectAllControls();
    PagePtr page = vc.currentPage();
    // Paired with showAllPageLinkControls in transitionFromPresentationToPageViewFinish.
    if (page) page->hideAllPageLinkControls();
    vc.dataMgr->saveCurrentProject();
    // Saved while the mode is still PageView. A failure is logged and the presentation goes ahead.
    if (!vc.stateMgr->saveStateInfo()) ui::log("EditorModes: could not save the state");
    vc.pageViewer->hideViewer();
    vc.elementPalette->hidePalette();
    vc.adjustCanvasPosition();
    vc.topPageToolbar->setHidden(true);
    vc.toolbarTitle->setHidden(true);
    // The history stays: coming back to the same page can still undo.
    ui::RunLoop::main().performAfterDelay(
        kModeSeconds, [keep = vc.self()] { keep->modes->transitionFromPageToPresentationFinish(); }, &vc);
}

void EditorModes::transitionFromPageToPresentationFinish() {
    WiremarkViewController& vc = vc_;
    // The mode changes here and not in the Start, so for the 0.25 seconds between them it still
    // reads PageView.
    vc.stateMgr->appViewState = AppViewState::Presentation;
    const int pages =
        vc.dataMgr->currentProject ? static_cast<int>(vc.dataMgr->currentProject->pages.size()) : 0;
    ui::View::animate(kModeSeconds, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        vc.setProjectPreviewImagePosition();
        vc.projectPageControl->setNumberOfPages(pages);
        vc.projectPageControl->setCurrentPage(vc.stateMgr->currentPage);
        vc.projectPageControl->setHidden(false);
    });
    // Lower than in the project view: 710 against 653 in landscape, 960 against 900 in portrait.
    vc.projectPageControl->setFrame(vc.isLandscape() ? ui::Rect{0, 710, 1024, 50}
                                                     : ui::Rect{0, 960, 768, 50});
    vc.resetUIToFront();
    // The external output set going here is taken down when presentation ends.
    vc.pushToVGA();
    endTransition();
}

// Reached from a double tap in CanvasGestures::touchesEnded, with forImport left at its default,
// and for an import with the flag set.
void EditorModes::transitionFromPresentationToPageViewStart(bool forImport) {
    WiremarkViewController& vc = vc_;
    if (!(forImport ? canStartImportTransition() : canStartTransition())) return;
    if (vc.mode() != AppViewState::Presentation) return;
    beginTransition();
    PagePtr page = vc.currentPage();
    auto keep = vc.self();
    ui::View::beginAnimations("presentationToPageView");
    ui::View::setAnimationDuration(kModeSeconds);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationDidStop([keep](const std::string&, bool, void*) {
        keep->modes->transitionFromPresentationToPageViewFinish();
    });
    if (page && page->pageView) {
        // Presentation zooms through pinchScale and does not store its pans, so pageScale and
        // position still hold the page-view layout. A 1024 by 768 canvas at 0.5 returns as a 512
        // by 384 frame at that position.
        const float scale = page->pageScale;
        page->pageView->setTransform(ui::AffineTransform::scale(scale, scale));
        page->pageView->setFrame(
            {page->position, {page->canvasSize.width * scale, page->canvasSize.height * scale}});
    }
    // The page editor has no use for the dots; the next Finish that needs them shows them again.
    vc.projectPageControl->setHidden(true);
    vc.topPageToolbar->setHidden(false);
    vc.toolbarTitle->setHidden(false);
    ui::View::commitAnimations();
}

void EditorModes::transitionFromPresentationToPageViewFinish() {
    WiremarkViewController& vc = vc_;
    vc.pageViewer->slideInViewer();
    vc.elementPalette->slideInPalette();
    vc.adjustCanvasPosition();
    vc.resetUIToFront();
    vc.setTopToolbarForPageView(true);
    if (PagePtr page = vc.currentPage()) page->showAllPageLinkControls();
    // Set after the layout calls above, so any of them that reads the mode still finds
    // Presentation.
    vc.stateMgr->appViewState = AppViewState::PageView;
    vc.vgaOutMgr->tearDownVGAOutput();
    endTransition();
}

}  // namespace wm
