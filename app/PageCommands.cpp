/*
 * Adds, duplicates, deletes, switches and reorders the current project's pages, and opens the
 * canvas size popover. Adding, duplicating and deleting go through doSwitchPagesStart, which
 * stores the old page, sets the new index and slides the old view out; after a delay
 * doSwitchPagesFinish builds the new view and removeLastPageView drops the old one. The project's
 * page list, the strip's buttons and StateManager's currentPage have to agree; list and
 * currentPage count from 0, button tags from 1. A drag runs from pageButtonTouchDown through
 * pageButtonDragInside to pageButtonTouchUp, keeping its order and start point in the controller.
 */
#include "app/PageCommands.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/AlertWithCompletion.h"
#include "app/WiremarkViewController.h"
#include "canvas/PageView.h"
#include "model/DataManager.h"
#include "model/GroupedElement.h"
#include "model/HistoryManager.h"
#include "model/ModelAlerts.h"
#include "model/Project.h"
#include "model/StateManager.h"
#include "panels/CanvasSizeViewController.h"
#include "panels/PageViewerPanel.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/Button.h"
#include "platform/views/Event.h"
#include "platform/views/ImageView.h"
#include "platform/views/PopoverController.h"
#include "platform/views/ScrollView.h"

namespace wm {

namespace {

// Also the delay before the second half of a page switch, so the old view has finished sliding out
// when the new one is built.
constexpr double kSlideSeconds = 0.25;
// Where a page slides out to and in from, right of the screen.
constexpr float kOffScreenX = 1500;
// A lifted thumbnail swaps with its neighbour this far past where it started: the thumbnail's
// height, not the 85-point slot pitch.
constexpr float kSwapDistance = 76;

void setFrameX(ui::View& view, float x) {
    ui::Rect f = view.frame();
    f.origin.x = x;
    view.setFrame(f);
}

// The copy's editor and page, down through its members, before any of its views is built.
void linkCopy(Element& copy, const PagePtr& page, ElementHost* host) {
    copy.page = page;
    copy.mainViewController = host;
    // A group's members are elements with their own page and host, and may be groups themselves,
    // hence the recursion.
    if (auto* group = dynamic_cast<GroupedElement*>(&copy)) {
        for (const auto& member : group->elementsInGroup) linkCopy(*member, page, host);
    }
}

// Identity order for a drag: a count of 3 gives 1, 2, 3, and 0 gives an empty list.
std::vector<int> pageNumbers(std::size_t count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// Compares pointers, not content, so a duplicate is never taken for its source. Gives -1 for a
// page outside the project, an index doSwitchPagesStart refuses.
int indexOf(const Project& project, const PagePtr& page) {
    auto it = std::find(project.pages.begin(), project.pages.end(), page);
    return it == project.pages.end() ? -1 : static_cast<int>(it - project.pages.begin());
}

void pageLimitAlert(const char* advice) {
    showAlert("Page Limit Reached.",
              ui::stringWithFormat("No more than %d pages per project are currently allowed. %@",
                                   Project::kMaximumPages, std::string(advice)),
              "OK");
}

}  // namespace

// ---- Add and switch ----

void PageCommands::addPageClick() {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    if (!project) return;
    // A project already holding kMaximumPages is refused here, before anything is added, so the
    // list and the strip stay as they were.
    if (static_cast<int>(project->pages.size()) >= Project::kMaximumPages) {
        pageLimitAlert("If you need more pages, please create another project and add the pages there.");
        ui::Analytics::logEvent("20 Page Limit Hit");
        return;
    }
    PagePtr page = project->addNewPage();
    PageViewerPanel* strip = vc_.pageViewer.get();
    // The button has to exist before the switch, so that the strip has one for every page when the
    // selection mark moves to the new index.
    if (strip) strip->createNewPageButton();
    doSwitchPagesStart(indexOf(*project, page));
    if (strip) {
        strip->moveSelectedPageImage();
        strip->pageScrollView->bringSubviewToFront(strip->selectedPageImgView.get());
    }
    ui::Analytics::logEvent(
        "Add Page", {{"Page #", ui::stringWithFormat("%d", static_cast<int>(project->pages.size()))}});
    if (strip && strip->isShowing) strip->slideOutViewer();
}

// First half of a switch. A bad index or a missing project returns before the loading indicator
// goes up, since only doSwitchPagesFinish takes it down again.
void PageCommands::doSwitchPagesStart(int pageIndex) {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    StateManager* state = vc_.stateMgr.get();
    if (!project || !state || pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= project->pages.size())
        return;
    vc_.showLoadingIndicator(true);
    if (vc_.loadingIndicator && vc_.loadingIndicator->superview())
        vc_.loadingIndicator->superview()->bringSubviewToFront(vc_.loadingIndicator.get());
    // The selection goes before the preview is refreshed, and while the old page is still the
    // current one.
    if (!vc_.selectedElements.empty()) vc_.unselectAllControls();

    // The old page is stored as it is shown, at its own zoom, with a fresh thumbnail.
    PagePtr oldPage = vc_.currentPage();
    if (oldPage && oldPage->pageView) vc_.resetPageCanvasZoom();
    vc_.refreshPreviewThenSave(oldPage);
    if (vc_.historyMgr) vc_.historyMgr->clearHistory();

    // Held by pointer, not by index: deleteCurrentPage takes a page out of the list as soon as
    // this call returns, and the delayed step must still open the right one.
    PagePtr newPage = project->pages[static_cast<std::size_t>(pageIndex)];
    state->currentPage = pageIndex;
    vc_.resetUIToFront();
    if (oldPage && oldPage->pageView) {
        auto view = oldPage->pageView;
        ui::View::animate(kSlideSeconds, 0,
                          ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseInOut,
                          [&] { setFrameX(*view, kOffScreenX); });
    }
    // Both steps hold the pages they name; the controller's end cancels them.
    ui::performAfterDelay(
        kSlideSeconds, [this, newPage] { doSwitchPagesFinish(newPage); }, &vc_);
    // Skipped when the switch starts and ends on the same page: this step is queued after the
    // finish and would remove the view just built. The captured pointer also keeps a deleted page
    // alive until its view is gone.
    if (oldPage && oldPage != newPage)
        ui::performAfterDelay(
            kSlideSeconds, [this, oldPage] { removeLastPageView(oldPage); }, &vc_);
}

void PageCommands::doSwitchPagesFinish(const PagePtr& page) {
    if (!page) return;
    page->createPageView(true);
    if (page->pageView) {
        // The new view is added off screen, so that adjustCanvasPosition, run inside the animation
        // below, slides it into place instead of letting it appear there at once.
        setFrameX(*page->pageView, kOffScreenX);
        vc_.view()->addSubview(page->pageView);
    }
    ui::View::animate(kSlideSeconds, 0, ui::AnimationOptionCurveEaseInOut,
                      [this] { vc_.adjustCanvasPosition(); });
    vc_.resetUIToFront();
    if (PageViewerPanel* strip = vc_.pageViewer.get()) {
        // Building the view drew the page afresh.
        if (ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr)
            strip->updatePageButtonImageAtIndex(indexOf(*project, page));
        strip->moveSelectedPageImage();
        strip->pageScrollView->bringSubviewToFront(strip->selectedPageImgView.get());
    }
    vc_.showLoadingIndicator(false);
}

// Only the view is dropped; the page and its elements stay in the model, and a later switch builds
// a new view for them.
void PageCommands::removeLastPageView(const PagePtr& page) {
    if (!page || !page->pageView) return;
    page->pageView->removeFromSuperview();
    page->destroyPageView();
}

// ---- Duplicate ----

void PageCommands::duplicatePageMenuClick() {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    if (!project) return;
    // The limit is tested here and not in duplicatePage, so any other caller of duplicatePage has
    // to test it first.
    if (static_cast<int>(project->pages.size()) < Project::kMaximumPages) {
        duplicatePage();
        return;
    }
    pageLimitAlert("If you need more pages, please create another project.");
}

void PageCommands::duplicatePage() {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    PagePtr source = vc_.currentPage();
    if (!project || !source) return;
    PagePtr copy = project->addNewPage();
    copy->canvasSize = source->canvasSize;
    // A temporary view: the elements are built and the thumbnail updated while it exists, then it
    // is destroyed before the switch, whose second half builds the view that is shown.
    copy->createPageView(false);
    for (const auto& element : source->elements) {
        ElementPtr e = element->copyWithZone();
        if (!e) continue;
        // Has to come before addElementToPage, which builds the views and needs the copy to point
        // at its new page rather than the source's.
        linkCopy(*e, copy, &vc_);
        try {
            copy->addElementToPage(e, false);
        } catch (const std::exception& failure) {
            // The source page built it; a copy that does not build is left out, not half made.
            ui::logf("PageCommands: a copied element did not build: %@", std::string(failure.what()));
            copy->removeElementFromPage(e);
            continue;
        }
        // Set after the add, so the source's position wins over whatever building the element left
        // there; resize then works from the final values.
        e->position = element->position;
        if (auto group = std::dynamic_pointer_cast<GroupedElement>(e)) group->setSubElementsPage(copy);
        e->resize();
    }
    copy->updatePreviewImg();
    PageViewerPanel* strip = vc_.pageViewer.get();
    if (strip) strip->createNewPageButton();
    copy->destroyPageView();

    doSwitchPagesStart(indexOf(*project, copy));
    if (strip) {
        strip->moveSelectedPageImage();
        strip->pageScrollView->bringSubviewToFront(strip->selectedPageImgView.get());
        if (vc_.stateMgr) strip->updatePageButtonImageAtIndex(vc_.stateMgr->currentPage);
    }
    // Saved again because the save inside doSwitchPagesStart runs before currentPage moves to the
    // copy.
    if (vc_.stateMgr && !vc_.stateMgr->saveStateInfo()) ui::log("PageCommands: could not save the state");
    if (vc_.dataMgr) vc_.dataMgr->saveCurrentProject();
}

// ---- Delete ----

void PageCommands::deletePageButtonClick() {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    if (!project || project->pages.empty()) {
        showAlert("Delete Page", "There are no pages to delete.", "OK");
        return;
    }
    // The answer applies to the project and page it was asked for, and to nothing else.
    std::weak_ptr<ui::Responder> controller = vc_.weak_from_this();
    std::weak_ptr<Project> askedProject = project;
    std::weak_ptr<Page> askedPage = vc_.currentPage();
    AlertWithCompletion::show(
        "Delete this Page?", "Are you sure you want to delete the current Page?", "Cancel", {"Delete"},
        [controller, askedProject, askedPage](const std::string& answer) {
            auto vc = std::static_pointer_cast<WiremarkViewController>(controller.lock());
            if (!vc) return;
            const ProjectPtr project = askedProject.lock();
            const PagePtr page = askedPage.lock();
            const bool unchanged = project && page && vc->dataMgr && vc->dataMgr->currentProject == project &&
                                   vc->currentPage() == page && vc->mode() == AppViewState::PageView;
            if (answer == "Delete" && unchanged) vc->pageCommands->deleteCurrentPage();
            // Runs for Cancel and for a stale answer too, not only after a deletion.
            if (vc->pageViewer) vc->pageViewer->updatePageNumberLabels();
        });
}

// The switch saves the state and the project before the page goes, so with two or more pages
// the deletion reaches the file at the next save; with one page the new blank page is saved.
void PageCommands::deleteCurrentPage() {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    StateManager* state = vc_.stateMgr.get();
    PageViewerPanel* strip = vc_.pageViewer.get();
    // Without the strip nothing is deleted, since the page list and the buttons must shrink
    // together.
    if (!project || !state || !strip) return;
    const int count = static_cast<int>(project->pages.size());
    const int current = state->currentPage;
    if (current < 0 || current >= count) return;

    if (count == 1) {
        // The last page's view is taken down by hand: the blank page takes index 0 after the old
        // one has left the list, so the switch is not relied on to remove it.
        if (PagePtr page = project->pages.front(); page->pageView) {
            page->pageView->removeFromSuperview();
            page->destroyPageView();
        }
        project->deletePage(current);
        strip->deletePageButton(current);
        PagePtr blank = project->addNewPage();
        strip->createNewPageButton();
        doSwitchPagesStart(indexOf(*project, blank));
    } else if (current < count - 1) {
        // Switch first, delete second, so the old page is still in the list while it is stored.
        // With pages A, B, C and B current, the switch sets index 2 for C; deleting B moves C to
        // 1, and currentPage follows below.
        doSwitchPagesStart(current + 1);
        project->deletePage(current);
        strip->deletePageButton(current);
        // The following page now stands at the deleted one's index.
        state->currentPage = current;
        strip->moveSelectedPageImage();
    } else {
        // The last page falls back to the one above. With three pages and index 2 current, the
        // switch sets 1, which deleting index 2 leaves valid, so no correction is needed.
        doSwitchPagesStart(current - 1);
        project->deletePage(current);
        strip->deletePageButton(current);
    }
    vc_.unselectAllControls();
}

// ---- Canvas size ----

void PageCommands::presentCanvasSizePanel(ui::Rect rect, ui::View* inView) {
    if (!vc_.genericPopover || !vc_.canvasSizeVC || !inView) return;
    // The values are loaded and the size set before the popover opens, so it comes up already
    // filled and sized.
    vc_.canvasSizeVC->loadPageValues();
    vc_.genericPopover->setContentViewController(vc_.canvasSizeVC, false);
    vc_.canvasSizeVC->setPopoverSize(*vc_.genericPopover);
    vc_.genericPopover->presentPopoverFromRect(rect, inView, ui::PopoverArrowDirectionLeft, true);
}

// ---- Reorder by drag ----

void PageCommands::pageButtonTouchDown(ui::Button& button) {
    vc_.currentPageButtonTouched = std::static_pointer_cast<ui::Button>(button.sharedView());
    const ui::Rect frame = button.frame();
    // 38 is half of kSwapDistance, the thumbnail's height, so this is its centre. A button whose
    // top is at 85 gives 123, and the first swap downward comes once the finger passes 199.
    vc_.currentPageButtonLoc = {frame.origin.x, frame.origin.y + 38};
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    vc_.tempPageOrder = pageNumbers(project ? project->pages.size() : 0);
    // The number from before the drag; it stays fixed while button.tag changes with each swap, and
    // swapWithNeighbour finds the page's entry by it.
    vc_.tempPageNumber = button.tag;
}

void PageCommands::pageButtonDragInside(ui::Button& button, const ui::Event& event) {
    // Until the long press has lifted the thumbnail a moving finger only scrolls the strip.
    if (!vc_.isDraggingPageButton || vc_.currentPageButtonTouched.lock().get() != &button) return;
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    PageViewerPanel* strip = vc_.pageViewer.get();
    if (!project || !strip || !vc_.stateMgr) return;
    ui::TouchSet touches = event.touchesForView(&button);
    if (touches.empty()) touches = event.allTouches();
    if (touches.empty()) return;
    const float y = touches.front()->locationInView(strip->pageScrollView.get()).y;
    // Only the vertical position follows the finger; the thumbnail keeps its column.
    button.setCenter({button.center().x, y});
    strip->moveSelectedPageImage();

    const int count = static_cast<int>(project->pages.size());
    // At most one swap per event. Each swap moves the reference point by 76, so from 123 the swaps
    // down come past 199 and then past 275, and undoing the first needs the finger above 123.
    if (y - vc_.currentPageButtonLoc.y > kSwapDistance) {
        if (button.tag >= count) return;
        swapWithNeighbour(button, 1);
    } else if (vc_.currentPageButtonLoc.y - y > kSwapDistance) {
        if (button.tag < 2) return;
        swapWithNeighbour(button, -1);
    }
}

// step is 1 for the page below, -1 for the page above.
void PageCommands::swapWithNeighbour(ui::Button& button, int step) {
    // Dereferenced without a test: pageButtonDragInside has already checked the project, strip and
    // state.
    ProjectPtr project = vc_.dataMgr->currentProject;
    PageViewerPanel& strip = *vc_.pageViewer;
    StateManager& state = *vc_.stateMgr;
    const int tag = button.tag;
    const int neighbourTag = tag + step;
    const auto dragged = static_cast<std::size_t>(tag - 1);
    const auto other = static_cast<std::size_t>(neighbourTag - 1);
    // For the top page with step -1, neighbourTag is 0 and the unsigned index wraps to a huge
    // value, which this test rejects. All the early returns come before the first change, so the
    // lists never part.
    if (other >= project->pages.size() || dragged >= strip.pageButtons.size() ||
        other >= strip.pageButtons.size())
        return;
    auto& order = vc_.tempPageOrder;
    // The dragged page's entry is the one holding its number from before the drag.
    auto entry = std::find(order.begin(), order.end(), vc_.tempPageNumber);
    if (entry == order.end()) return;
    const std::ptrdiff_t at = entry - order.begin() + step;
    if (at < 0 || at >= static_cast<std::ptrdiff_t>(order.size())) return;
    // With four pages and page 2 dragged down, the order goes from 1, 2, 3, 4 to 1, 3, 2, 4, and
    // after a second swap to 1, 3, 4, 2.
    std::iter_swap(entry, order.begin() + at);

    std::swap(project->pages[dragged], project->pages[other]);
    std::swap(strip.pageButtons[dragged], strip.pageButtons[other]);
    // Read after the swap, so the dragged button's old place now holds the neighbour.
    const std::shared_ptr<ui::Button> neighbour = strip.pageButtons[dragged];
    const bool draggedIsCurrent = tag == state.currentPage + 1;
    // The neighbour takes the dragged page's old place. Dragging tag 2 down past the current page
    // at index 2 makes currentPage 1, so the same page stays current.
    if (!draggedIsCurrent && neighbourTag == state.currentPage + 1) state.currentPage = tag - 1;
    neighbour->tag = tag;
    vc_.currentPageButtonLoc.y += kSwapDistance * static_cast<float>(step);
    button.tag = neighbourTag;
    if (draggedIsCurrent) state.currentPage = button.tag - 1;
    // The paperclip goes with the current page, whichever of the two it is.
    ui::View::animate(kSlideSeconds, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        // Only the neighbour is sent to a slot; the dragged button stays under the finger until
        // pageButtonTouchUp settles it.
        neighbour->setFrame(PageViewerPanel::buttonSlot(neighbour->tag));
        strip.moveSelectedPageImage();
    });
}

void PageCommands::pageButtonTouchUp(ui::Button& button) {
    PageViewerPanel* strip = vc_.pageViewer.get();
    ui::View::animate(kSlideSeconds, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        button.setTransform(ui::AffineTransform::identity());
        // The tag already holds the final place after any swaps, so the thumbnail lands in its new
        // slot, or back in its old one if there were none.
        button.setFrame(PageViewerPanel::buttonSlot(button.tag));
        if (!strip) return;
        strip->moveSelectedPageImage();
        strip->pageScrollView->bringSubviewToFront(strip->selectedPageImgView.get());
    });
    vc_.currentPageButtonTouched.reset();
    vc_.isDraggingPageButton = false;
    // No finger is left on the strip, however the touch ended.
    vc_.shouldKeepPageLocked = false;
    if (strip) strip->updatePageNumberLabels();
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    if (!project) return;
    // Entry i holds the old number of the page now at i + 1: in 1, 3, 2, 4 the old page 3 is now
    // second. A size mismatch means pages came or went since touch down, and the order no longer
    // describes the list.
    if (vc_.tempPageOrder.size() == project->pages.size()) project->updatePageLinks(vc_.tempPageOrder);
    // Renumbered once: the list is back to 1 to n until the next drag.
    vc_.tempPageOrder = pageNumbers(project->pages.size());
}

}  // namespace wm
