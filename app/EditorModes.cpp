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
#include "model/Page.h"
#include "model/StateManager.h"
#include "panels/EditOptionsViewController.h"
#include "panels/ElementPalette.h"
#include "panels/PageViewerPanel.h"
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
        if (pageView) setFrameOrigin(*pageView, {1400, 1400});
        ui::View::setAnimationDidStop([keep](const std::string& id, bool finished, void* context) {
            keep->loadPageView(id, finished, context);
        });
    } else {
        if (pageView && page->canvasSize.width > 0 && page->canvasSize.height > 0) {
            float scale = 769 / page->canvasSize.width;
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
    if (vc.editOptionsVC && vc.editOptionsVC->pasteButton) vc.editOptionsVC->pasteButton->setEnabled(false);
    showLoadingIndicator(false);
    PagePtr page = vc.currentPage();
    if (page && page->pageView) {
        vc.view()->addSubview(page->pageView);
        setFrameOrigin(*page->pageView, {1400, 1400});
    }
    vc.pageViewer->setupPageViewer(vc.dataMgr->currentProject);
    vc.pageViewer->updatePageButtonImages();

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
    vc.pageViewer->layoutForOrientation(!vc.isLandscape());
    vc.pageViewer->placeAt(PageViewerPanel::kOpenX, !vc.isLandscape());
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
    ui::View::animate(0.25, 0, ui::AnimationOptionCurveEaseInOut,
                      [&vc] { vc.setProjectPreviewImagePosition(); });
    vc.pageViewer->hideViewer();

    vc.doneStartAnimation = true;
    vc.hideStartArtwork();
    vc.projectPageControl->setFrame(pageControlFrame(vc.isLandscape()));
    vc.pageViewer->layoutForOrientation(!vc.isLandscape());
    vc.pageViewer->placeAt(kStripXInProjectView, !vc.isLandscape());
    if (vc.stateMgr->hasSeenSplashForVersion != std::string(kAppVersion)) vc.showSplashScreen();
    finishRestore();
}

void EditorModes::finishRestore() {
    transitionInProgress = false;
    hasRestoredMode = true;
    if (WiremarkAppDelegate* delegate = WiremarkAppDelegate::current()) delegate->openQueuedFile();
}

// ---- Mode changes ----
// Until the mode transitions are built, the project view is reached at once and presentation
// is left at once; both are refused while another change is under way.

void EditorModes::projectViewSelected() {
    WiremarkViewController& vc = vc_;
    StateManager* state = vc.stateMgr.get();
    if (!canStartTransition() || !state || state->appViewState != AppViewState::PageView) return;
    vc.projectListPopover->dismissPopoverAnimated(true);
    vc.genericPopover->dismissPopoverAnimated(true);
    vc.selectionBox->setHidden(true);
    vc.unselectAllControls();
    vc.dataMgr->saveCurrentProject();
    state->saveStateInfo();
    if (PagePtr page = vc.currentPage(); page && page->pageView) {
        vc.resetPageCanvasZoom();
        page->updatePreviewImg();
        page->pageView->userInteractionEnabled = false;
    }
    vc.pageViewer->hideViewer();
    vc.elementPalette->hidePalette();
    vc.projectsButton->setTitle("New Project");
    state->appViewState = AppViewState::ProjectView;
    vc.toolbarTitle->setText("Wiremark");
    vc.setProjectPreviewImagePosition();
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
             vc.projectPageControl, vc.projectTitle, vc.projectDeleteButton, vc.projectSendEmailButton,
             vc.projectAddNewButton, vc.projectDuplicateButton}) {
        view->setHidden(false);
    }
    vc.projectTitle->setText(vc.dataMgr->currentProject ? vc.dataMgr->currentProject->name : std::string());
    vc.projectPageControl->setNumberOfPages(static_cast<int>(vc.dataMgr->projectIds.size()));
    vc.projectPageControl->setCurrentPage(state->currentProjectIndex);
    vc.projectPageControl->setFrame(pageControlFrame(vc.isLandscape()));
    vc.resetUIToFront();
    vc.setTopToolbarForProjectView(true);
}

void EditorModes::transitionFromPresentationToPageViewStart() {
    WiremarkViewController& vc = vc_;
    StateManager* state = vc.stateMgr.get();
    if (!canStartTransition() || !state || state->appViewState != AppViewState::Presentation) return;
    vc.projectPageControl->setHidden(true);
    vc.topPageToolbar->setHidden(false);
    vc.toolbarTitle->setHidden(false);
    vc.pageViewer->slideInViewer();
    vc.elementPalette->slideInPalette();
    vc.adjustCanvasPosition();
    vc.resetUIToFront();
    vc.setTopToolbarForPageView(true);
    if (PagePtr page = vc.currentPage()) page->showAllPageLinkControls();
    state->appViewState = AppViewState::PageView;
    vc.vgaOutMgr->tearDownVGAOutput();
}

}  // namespace wm
