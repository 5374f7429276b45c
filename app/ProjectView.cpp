/*
 * Runs the screen that shows one project at a time as a scaled page: taps and buttons slide to a
 * neighbour, retitle, open, add, clone, delete or mail it, and a list popover swaps the project
 * being edited. A slide has two halves: switchStart begins the transition and animates the old
 * page out, then its stop callback, switchProjectFinish, loads the next project, brings its page
 * in and ends the transition. The state manager's project index, project id and page must agree
 * with the data manager's currentProject, so they are set together and put back together when a
 * load fails.
 */
#include "app/ProjectView.h"

#include <algorithm>

#include "app/AlertWithCompletion.h"
#include "app/EditorModes.h"
#include "app/ExportAndMail.h"
#include "app/WiremarkViewController.h"
#include "canvas/PageView.h"
#include "model/DataManager.h"
#include "model/HistoryManager.h"
#include "model/ModelAlerts.h"
#include "model/Project.h"
#include "model/ProjectId.h"
#include "model/StateManager.h"
#include "panels/PageViewerPanel.h"
#include "panels/ProjectListViewController.h"
#include "platform/base/Format.h"
#include "platform/base/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/views/PopoverController.h"
#include "platform/views/TableView.h"
#include "platform/views/TextField.h"

namespace wm {

namespace {

// Used for each half of a move: a switch takes 0.25 s out and 0.25 s in, with the loading between
// them.
constexpr double kSlideSeconds = 0.25;
// Where a project's preview waits beside the screen while it slides in or out.
constexpr float kOffScreenX = 1200;
constexpr float kIncomingY = 90;
// How far the preview moves at either end of the list before it springs back.
constexpr float kBounce = 100;

void setFrameX(ui::View& view, float x) {
    ui::Rect f = view.frame();
    f.origin.x = x;
    view.setFrame(f);
}

}  // namespace

// ---- Taps ----

void ProjectView::touchesEnded(const ui::TouchSet& touches) {
    WiremarkViewController& vc = vc_;
    // A tap during retitling only ends the edit; it does not page or open anything as well.
    if (isRetitling()) {
        stopChangeProjectTitle();
        return;
    }
    // The lift that ends a swipe must not count as a tap, or one gesture could act twice.
    if (vc.isSwipingProject || touches.empty()) return;
    const ui::Point at = touches.front()->locationInView(vc.view().get());
    const bool landscape = vc.isLandscape();
    const float width = landscape ? 1024 : 768;
    const float height = landscape ? 768 : 1024;
    const int index = vc.stateMgr->currentProjectIndex;
    const int count = static_cast<int>(vc.dataMgr->projectIds.size());

    // The edge strips are tested first, so they win where the page preview reaches under them. In
    // portrait, 768 wide, x from 0 to 100 goes back, x from 668 goes forward, and the title band
    // lies between them from y 44 to 144.
    if (ui::Rect{0, 0, 100, height}.contains(at)) {
        if (index > 0) {
            switchToPrevProjectStart();
        } else {
            bounceProjectViewStart({kBounce, 0});
        }
    } else if (ui::Rect{width - 100, 0, 100, height}.contains(at)) {
        // With no projects count - 1 is -1, so the test fails and the tap bounces just as it does
        // at the last project.
        if (index >= 0 && index < count - 1) {
            switchToNextProjectStart();
        } else {
            bounceProjectViewStart({-kBounce, 0});
        }
    } else if (ui::Rect{100, 44, width - 200, 100}.contains(at)) {
        startChangeProjectTitle();
    } else if (PagePtr page = vc.currentPage();
               page && page->pageView && page->pageView->frame().contains(at)) {
        vc.modes->openPreviewInPageView();
    }
}

// ---- The carousel ----

void ProjectView::switchToNextProjectStart() {
    if (vc_.modes->canStartTransition()) switchStart(Switch::Next, vc_.currentPage(), false);
}

void ProjectView::switchToPrevProjectStart() {
    if (vc_.modes->canStartTransition()) switchStart(Switch::Previous, vc_.currentPage(), false);
}

void ProjectView::switchToNewProjectStart() {
    if (vc_.modes->canStartTransition()) switchStart(Switch::New, vc_.currentPage(), false);
}

void ProjectView::switchStart(Switch kind, const PagePtr& outgoing, bool shrink) {
    // Callers check canStartTransition before they come here; this method takes the transition
    // without asking. The outgoing page is passed in because after a deletion the current project
    // no longer leads to it.
    WiremarkViewController& vc = vc_;
    // The edit ends while the old project is still current, so the typed title is saved to the
    // project it was typed for.
    stopChangeProjectTitle();
    vc.modes->beginTransition();
    // The callback holds the controller, so it is still there when the animation stops.
    auto keep = vc.self();
    ui::View::beginAnimations("switchProject");
    ui::View::setAnimationDuration(kSlideSeconds);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDidStop([keep, kind, outgoing](const std::string&, bool, void*) {
        keep->projects->switchProjectFinish(kind, outgoing);
    });
    if (outgoing && outgoing->pageView) {
        if (shrink) {
            // Nearly nothing rather than 0, since a scale of 0 has no inverse.
            outgoing->pageView->setTransform(ui::AffineTransform::scale(0.001f, 0.001f));
        } else {
            // Going back sends the old page out to the right, x 1200, and the new one later enters
            // from the left, x -1200; going forward or to a new project mirrors this.
            setFrameX(*outgoing->pageView, kind == Switch::Previous ? kOffScreenX : -kOffScreenX);
        }
    }
    vc.showLoadingIndicator(true);
    ui::View::commitAnimations();
}

void ProjectView::switchProjectFinish(Switch kind, const PagePtr& outgoing) {
    WiremarkViewController& vc = vc_;
    StateManager& state = *vc.stateMgr;
    DataManager& store = *vc.dataMgr;
    // The old view goes before anything is loaded; when the load fails, the same page gets a new
    // view further down and slides back in.
    if (outgoing && outgoing->pageView) {
        outgoing->pageView->removeFromSuperview();
        outgoing->destroyPageView();
    }
    const int count = static_cast<int>(store.projectIds.size());
    if (kind == Switch::Blank || count == 0) {
        store.createBlankProjectAsCurrent();
    } else {
        int index = state.currentProjectIndex;
        if (kind == Switch::Next) index += 1;
        if (kind == Switch::Previous) index -= 1;
        // A new or cloned project has just been appended to the ids, so it is the last one: with
        // four ids, index 3.
        if (kind == Switch::New) index = count - 1;
        // A step past either end stays at that end: Previous from index 0 gives -1 and so 0, Next
        // from index 3 of four gives 4 and so 3.
        if (index < 0 || index >= count) index = kind == Switch::Previous ? 0 : count - 1;
        // Kept for the failing load below, which must leave index, id and page describing the
        // project that stays open.
        const int oldIndex = state.currentProjectIndex;
        const std::optional<std::string> oldId = state.currentProjectId;
        const int oldPage = state.currentPage;
        const std::string id = store.projectIds[static_cast<size_t>(index)];
        state.currentProjectIndex = index;
        state.currentProjectId = id;
        state.currentPage = 0;
        if (!store.currentProject) {
            // The shown project was deleted: the neighbour, else any that opens, else a blank one.
            store.loadProjectOrFallBack(id);
        } else if (!store.loadProject(id)) {
            // The store's alert has told why; the project that was open stays, as it was.
            state.currentProjectIndex = oldIndex;
            state.currentProjectId = oldId;
            state.currentPage = oldPage;
        }
    }
    // After a failed load this is the old page, whose view was destroyed above, so it needs a new
    // one as well.
    PagePtr page = vc.currentPage();
    if (page && !page->pageView) page->createPageView(true);
    placeIncomingPage(kind == Switch::Previous ? -kOffScreenX : kOffScreenX);
    showCurrentProjectInPreview();
    vc.modes->showLoadingIndicator(false);
    vc.modes->endTransition();
}

void ProjectView::placeIncomingPage(float x) {
    WiremarkViewController& vc = vc_;
    PagePtr page = vc.currentPage();
    if (!page || !page->pageView) return;
    const ui::Size size = page->canvasSize;
    if (size.width > 0 && size.height > 0) {
        // The smaller ratio makes the longer side 769 and keeps the proportions: a 768 by 1024
        // canvas gets 769 / 1024, about 0.75, and shows as about 577 by 769.
        const float scale = std::min(769 / size.width, 769 / size.height);
        page->pageView->setTransform(ui::AffineTransform::scale(scale, scale));
    }
    // Read after the transform, so the frame already has the scaled size and only its origin
    // changes.
    ui::Rect f = page->pageView->frame();
    f.origin = {x, kIncomingY};
    page->pageView->setFrame(f);
    // A preview takes no touches itself, so a tap on it is left for touchesEnded to open the page.
    page->pageView->userInteractionEnabled = false;
    vc.view()->addSubview(page->pageView);
    vc.resetUIToFront();
}

void ProjectView::showCurrentProjectInPreview() {
    WiremarkViewController& vc = vc_;
    const std::string name = vc.dataMgr->currentProject ? vc.dataMgr->currentProject->name : std::string();
    // The page was placed off screen just before, so setting its resting position inside the
    // animation is what slides it in. The block refers to the local name and so has to run before
    // this method returns.
    ui::View::animate(kSlideSeconds, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        vc.setProjectPreviewImagePosition();
        updatePageControl();
        vc.projectTitle->setText(name);
    });
}

void ProjectView::updatePageControl() {
    WiremarkViewController& vc = vc_;
    if (!vc.projectPageControl) return;
    // The count goes first, so that a project just added already has its dot when its index is
    // selected.
    vc.projectPageControl->setNumberOfPages(static_cast<int>(vc.dataMgr->projectIds.size()));
    vc.projectPageControl->setCurrentPage(vc.stateMgr->currentProjectIndex);
}

void ProjectView::bounceProjectViewStart(ui::Point offset) {
    WiremarkViewController& vc = vc_;
    PagePtr page = vc.currentPage();
    // Without a page view there is nothing to move, and the transition must not be taken, because
    // only the end of this animation gives it back.
    if (!page || !page->pageView || !vc.modes->canStartTransition()) return;
    vc.modes->beginTransition();
    auto keep = vc.self();
    ui::View::beginAnimations("bounceProjectView");
    ui::View::setAnimationDuration(kSlideSeconds);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDidStop(
        [keep](const std::string&, bool, void*) { keep->projects->bounceProjectViewFinish(); });
    ui::Rect f = page->pageView->frame();
    f.origin = {f.origin.x + offset.x, f.origin.y + offset.y};
    page->pageView->setFrame(f);
    ui::View::commitAnimations();
}

void ProjectView::bounceProjectViewFinish() {
    WiremarkViewController& vc = vc_;
    // Springs back by animating to the resting position, whatever the offset was. The transition
    // is ended once the return has been started, without waiting for it to finish.
    ui::View::animate(kSlideSeconds, 0,
                      ui::AnimationOptionCurveEaseInOut | ui::AnimationOptionBeginFromCurrentState,
                      [&vc] { vc.setProjectPreviewImagePosition(); });
    vc.modes->endTransition();
}

void ProjectView::pageControlValueChanged(int selectedDot) {
    WiremarkViewController& vc = vc_;
    const int index = vc.stateMgr->currentProjectIndex;
    // The control may already show the tapped dot, so a refused tap sets it back to the project
    // that is really open.
    if (!vc.modes->canStartTransition()) {
        updatePageControl();
        return;
    }
    // A tap moves one project towards the dot, however far away it is: from index 2, dot 5 leads
    // to index 3. The finish then sets the dot to match.
    if (selectedDot < index) {
        switchToPrevProjectStart();
    } else if (selectedDot > index) {
        switchToNextProjectStart();
    }
}

// ---- Retitling ----

void ProjectView::startChangeProjectTitle() {
    WiremarkViewController& vc = vc_;
    if (!vc.dataMgr->currentProject || !vc.modes->canStartTransition()) return;
    // Marks the edit as open and remembers whose title it is; stopChangeProjectTitle does nothing
    // unless this is set, so other actions may call it freely.
    retitledProject_ = vc.dataMgr->currentProject->projectId;
    vc.projectTitleTxt->setText(vc.dataMgr->currentProject->name);
    vc.projectTitleTxt->setHidden(false);
    vc.projectTitle->setHidden(true);
    vc.view()->bringSubviewToFront(vc.projectTitleTxt.get());
    vc.projectTitleTxt->becomeFirstResponder();
}

void ProjectView::stopChangeProjectTitle() {
    WiremarkViewController& vc = vc_;
    if (!retitledProject_) return;
    const std::string openedFor = *retitledProject_;
    // Cleared before the field resigns, so that a call back into this method during the resign
    // returns at once and the title is not saved twice.
    retitledProject_.reset();
    const std::string text = vc.projectTitleTxt->text();
    vc.projectTitle->setHidden(false);
    vc.projectTitleTxt->setHidden(true);
    vc.projectTitleTxt->resignFirstResponder();
    const auto& project = vc.dataMgr->currentProject;
    // The text belongs to the project the edit was opened for; if another one is current by now,
    // it is dropped rather than given to the wrong project.
    if (!project || project->projectId != openedFor) return;
    // A failed rename keeps the project under its old name and file, and the label says so.
    project->changeName(text);
    vc.projectTitle->setText(project->name);
    vc.dataMgr->saveCurrentProject();
}

bool ProjectView::textFieldShouldReturn(ui::TextField& textField) {
    if (&textField == vc_.projectTitleTxt.get()) stopChangeProjectTitle();
    return true;
}

// ---- Add, clone, delete, send ----

void ProjectView::doAddNewProject() {
    WiremarkViewController& vc = vc_;
    if (!vc.modes->canStartTransition() || vc.mode() != AppViewState::ProjectView) return;
    stopChangeProjectTitle();
    DataManager& store = *vc.dataMgr;
    // saveCurrentProject writes whatever is current, so the new project takes that place just for
    // the save. The shown project is put back on success and failure alike, and the switch then
    // loads the new one from its file.
    const ProjectPtr kept = store.currentProject;
    auto project = std::make_shared<Project>(store.getNewProjectTitle(), store.projectIds);
    project->addNewPage();
    store.currentProject = project;
    const bool written = store.saveCurrentProject();
    store.currentProject = kept;
    if (!written) return;
    // Listed only once its file is written, since the switch that follows opens the last id in the
    // list.
    store.projectIds.push_back(project->projectId);
    updatePageControl();
    ui::Analytics::logEvent("Create New Project", {{"Project #", std::to_string(store.projectIds.size())}});
    switchToNewProjectStart();
}

void ProjectView::duplicateProjectButtonClick() {
    WiremarkViewController& vc = vc_;
    if (!vc.dataMgr->currentProject) return;
    stopChangeProjectTitle();
    const std::string askedFor = vc.dataMgr->currentProject->projectId;
    // The alert can stay open for a while: the weak pointer does not keep the controller alive for
    // it, and the id lets the answer be ignored if another project or mode is current by then.
    std::weak_ptr<WiremarkViewController> weak = vc.self();
    AlertWithCompletion::ask("Clone Project", "Are you sure you would like to clone this project?", "No",
                             "Yes", [weak, askedFor] {
                                 auto controller = weak.lock();
                                 if (controller && controller->projects->isStillCurrent(askedFor))
                                     controller->projects->doCloneProject();
                             });
}

void ProjectView::doCloneProject() {
    WiremarkViewController& vc = vc_;
    if (!vc.modes->canStartTransition() || vc.mode() != AppViewState::ProjectView) return;
    DataManager& store = *vc.dataMgr;
    const ProjectPtr project = store.currentProject;
    if (!project) return;
    // Comes before the name is read, so a title still being typed ends up in both the original and
    // the clone.
    stopChangeProjectTitle();
    const std::string name = project->name;
    const std::string id = project->projectId;
    // Built from the name before " (copy)", as the clone's file name.
    const std::string cloneId =
        makeUniqueProjectId(name, projectIdSeconds(), ProjectIdForm::Create, store.projectIds);
    // The open project carries the clone's name and id just for the save, which writes its pages
    // under the new id without copying them in memory: "Plan" is stored as "Plan (copy)". Both are
    // restored before the result is checked, so a failed save leaves the original unchanged.
    project->name = name + " (copy)";
    project->projectId = cloneId;
    const bool written = store.saveCurrentProject();
    project->name = name;
    project->projectId = id;
    if (!written) return;
    store.projectIds.push_back(cloneId);
    updatePageControl();
    ui::Analytics::logEvent("Project cloned");
    switchToNewProjectStart();
}

void ProjectView::deleteProjectButtonClick() {
    WiremarkViewController& vc = vc_;
    stopChangeProjectTitle();
    if (vc.dataMgr->projectIds.empty() || !vc.dataMgr->currentProject) {
        showAlert("Delete Project", "There are no projects to delete.", "OK");
        return;
    }
    const std::string askedFor = vc.dataMgr->currentProject->projectId;
    std::weak_ptr<WiremarkViewController> weak = vc.self();
    AlertWithCompletion::ask(ui::stringWithFormat("Delete %@?", vc.dataMgr->currentProject->name),
                             "Are you sure you want to delete the entire Project?", "Cancel", "Delete",
                             [weak, askedFor] {
                                 auto controller = weak.lock();
                                 if (controller && controller->projects->isStillCurrent(askedFor))
                                     controller->projects->deleteProjectStart();
                             });
}

void ProjectView::deleteProjectStart() {
    WiremarkViewController& vc = vc_;
    if (!vc.modes->canStartTransition() || vc.mode() != AppViewState::ProjectView) return;
    DataManager& store = *vc.dataMgr;
    StateManager& state = *vc.stateMgr;
    if (!store.currentProject) return;
    stopChangeProjectTitle();
    // Taken before the deletion, while the current project still leads to it; the shrinking
    // animation needs its view.
    const PagePtr shown = vc.currentPage();
    const std::string id = store.currentProject->projectId;
    // Worked out while the deleted id still counts in the list.
    const bool wasLast = state.currentProjectIndex >= static_cast<int>(store.projectIds.size()) - 1;
    // Gone at once, so that no save during the animation (a resign, say) writes it back.
    store.deleteProject(id);
    store.currentProject = nullptr;
    state.currentProjectId.reset();
    Switch kind = Switch::Blank;
    // With three projects, deleting index 1 sets the index to 0 and Next brings it back to 1,
    // where the former index 2 now is. Deleting index 2 goes to Previous, index 1. Deleting the
    // only project leaves the list empty, and Blank makes a new one.
    if (!store.projectIds.empty()) {
        kind = wasLast ? Switch::Previous : Switch::Next;
        // The Finish's step to the next lands on the project that followed, now at this index.
        if (!wasLast) state.currentProjectIndex -= 1;
    }
    updatePageControl();
    switchStart(kind, shown, true);
}

void ProjectView::emailProjectButtonClick() {
    // Ends the edit first, so the mailed project has the title just typed.
    stopChangeProjectTitle();
    if (vc_.exports) vc_.exports->emailProjectAsWiremark();
}

bool ProjectView::isStillCurrent(const std::string& projectId) const {
    // Answers of the clone and delete alerts pass through here, so a late "Yes" or "Delete" cannot
    // act on a project other than the one named in the question.
    const auto& project = vc_.dataMgr->currentProject;
    return project && project->projectId == projectId && vc_.mode() == AppViewState::ProjectView;
}

// ---- The Projects button and the project list ----

void ProjectView::projectsButtonClick() {
    WiremarkViewController& vc = vc_;
    const AppViewState mode = vc.mode();
    // One button with two jobs: in the project view it adds a project, in the page view it opens
    // the project list or closes it if it is showing.
    if (mode == AppViewState::ProjectView) {
        doAddNewProject();
        return;
    }
    if (mode != AppViewState::PageView || !vc.projectListPopover || !vc.projectListVC) return;
    if (vc.projectListPopover->isPopoverVisible()) {
        vc.projectListPopover->dismissPopoverAnimated(false);
        return;
    }
    if (!vc.modes->canStartTransition()) return;
    vc.genericPopover->dismissPopoverAnimated(true);
    // Reloaded at each opening, because projects may have been added, renamed or deleted since the
    // last one.
    vc.projectListVC->tableView()->reloadData();
    vc.projectListPopover->setPopoverContentSize(vc.projectListVC->getPopoverSize(), false);
    vc.projectListPopover->presentPopoverFromBarButtonItem(*vc.projectsButton, ui::PopoverArrowDirectionUp,
                                                           true);
}

void ProjectView::projectSelected(const std::string& projectId) {
    WiremarkViewController& vc = vc_;
    DataManager& store = *vc.dataMgr;
    StateManager& state = *vc.stateMgr;
    vc.projectListPopover->dismissPopoverAnimated(true);
    if (!vc.modes->canStartTransition() || vc.mode() != AppViewState::PageView) return;
    // Choosing the open project again, or an id no longer in the list, returns before history,
    // zoom or selection is touched.
    if (store.currentProject && store.currentProject->projectId == projectId) return;
    const auto it = std::find(store.projectIds.begin(), store.projectIds.end(), projectId);
    if (it == store.projectIds.end()) return;

    // The undo history belongs to the project being left and must not be applied to the next one.
    vc.historyMgr->clearHistory();
    const PagePtr old = vc.currentPage();
    // The zoom is reset before the preview is refreshed and the project saved, so both happen with
    // the page at its normal scale.
    if (old && old->pageView) vc.resetPageCanvasZoom();
    vc.refreshPreviewThenSave();
    vc.unselectAllControls();
    // The old page's view stays up until the load has succeeded, so on failure these three values
    // are all that has to be restored.
    const int oldIndex = state.currentProjectIndex;
    const std::optional<std::string> oldId = state.currentProjectId;
    const int oldPage = state.currentPage;
    state.currentProjectIndex = static_cast<int>(it - store.projectIds.begin());
    state.currentProjectId = projectId;
    state.currentPage = 0;
    if (!store.loadProject(projectId)) {
        // The store has said why; the page being edited stays as it was.
        state.currentProjectIndex = oldIndex;
        state.currentProjectId = oldId;
        state.currentPage = oldPage;
        return;
    }
    // Uses the page held from before the load, as currentPage now leads into the new project.
    if (old && old->pageView) {
        old->pageView->userInteractionEnabled = false;
        old->pageView->removeFromSuperview();
        old->destroyPageView();
    }
    vc.pageViewer->setupPageViewer(store.currentProject);
    vc.pageViewer->updatePageButtonImages();
    vc.toolbarTitle->setText(store.currentProject->name);
    PagePtr page = vc.currentPage();
    if (!page) return;
    if (!page->pageView) page->createPageView(true);
    const ui::Size size = page->canvasSize;
    // A frame is only dependable without a scale on the view, so the transform is cleared before
    // position and size are set.
    page->pageView->setTransform(ui::AffineTransform::identity());
    if (page->bgCanvasImageView) page->bgCanvasImageView->setFrame({0, 0, size.width, size.height});
    page->pageView->setFrame({page->position, size});
    vc.resetPageCanvasZoom();
    // Resetting the zoom can move the frame, so the origin is set again while the size it produced
    // is kept.
    page->pageView->setFrame({page->position, page->pageView->frame().size});
    // Goes in below the page strip, so that the strip stays visible and can be touched.
    vc.view()->insertSubviewBelow(page->pageView, vc.pageViewer->pageViewerView.get());
}

}  // namespace wm
