// The main view controller's canvas side: its own touch handling, the selection, and the
// toolbar's undo and redo.

#include <algorithm>

#include "app/WiremarkViewController.h"
#include "panels/EditOptionsViewController.h"
#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PageView.h"
#include "panels/PageViewerPanel.h"
#include "model/DataManager.h"
#include "model/HistoryManager.h"
#include "model/StateManager.h"
#include "platform/base/Log.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Event.h"
#include "platform/views/ImageView.h"
#include "platform/views/PopoverController.h"

namespace wm {

bool WiremarkViewController::isDraggingSelection() const {
    if (selectedElements.empty()) return false;
    const Element& first = *selectedElements.front();
    return first.hasMoved || first.hasResized;
}

void WiremarkViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
    if (positionLabelView) positionLabelView->setHidden(true);
    currentTouches.add(touches);
    if (!stateMgr || stateMgr->appViewState != AppViewState::PageView) return;
    if (isDraggingSelection()) return;
    // A touch on the empty canvas clears the selection; element views select on their own lift.
    unselectAllControls();
}

void WiremarkViewController::touchesMoved(const ui::TouchSet&, const ui::Event&) {}

void WiremarkViewController::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
    const AppViewState mode = stateMgr ? stateMgr->appViewState : AppViewState::ProjectView;
    if (mode == AppViewState::ProjectView) isSwipingProject = false;
    if (mode == AppViewState::Presentation && !touches.empty() && touches.front()->tapCount >= 2) {
        transitionFromPresentationToPageViewStart();
    }
    currentTouches.remove(touches);
    if (selectionBox && !selectionBox->hidden()) doMultiSelectControls();
    if (isPanningPageView || isPinchingPage) isPanningPageView = isPinchingPage = false;
    isSwipingProject = false;
}

void WiremarkViewController::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
    touchesEnded(touches, event);
}

void WiremarkViewController::elementDidEnterSelectedMode(const ElementPtr& element) {
    if (pageViewer && pageViewer->isShowing) pageViewer->slideOutViewer();
    selectedElements.push_back(element);
    if (infoButton) infoButton->setEnabled(true);
}

void WiremarkViewController::elementDidExitSelectedMode(Element&) {
    if (infoButton) infoButton->setEnabled(false);
    shouldKeepPageLocked = false;
}

void WiremarkViewController::selectionDeleted() {
    if (!editOptionsVC) return;
    editOptionsVC->cutButton->setEnabled(false);
    editOptionsVC->copyButton->setEnabled(false);
}

void WiremarkViewController::currentPageThumbnailChanged() {
    if (pageViewer && stateMgr) pageViewer->updatePageButtonImageAtIndex(stateMgr->currentPage);
}

ui::PopoverController* WiremarkViewController::sharedPopover() const { return genericPopover.get(); }

void WiremarkViewController::presentInSharedPopover(const std::shared_ptr<ui::ViewController>& content,
                                                    ui::Size size) {
    if (!genericPopover || !infoButton) return;
    genericPopover->setPopoverContentSize(size, false);
    genericPopover->setContentViewController(content, false);
    genericPopover->presentPopoverFromBarButtonItem(*infoButton, ui::PopoverArrowDirectionUp, true);
}

void WiremarkViewController::unselectAllControls() {
    // exitSelectedMode may run code that reads the selection; work on a copy.
    const std::vector<ElementPtr> selection = std::move(selectedElements);
    selectedElements.clear();
    for (const auto& e : selection) e->exitSelectedMode();
}

void WiremarkViewController::runChangePipeline(const PagePtr& page) {
    if (page) page->updatePreviewImg();
    currentPageThumbnailChanged();
    if (historyMgr) historyMgr->logCreateAction(selectedElements);
    if (stateMgr && !stateMgr->saveStateInfo()) ui::log("WiremarkViewController: could not save the state");
    if (dataMgr) dataMgr->saveCurrentProject();
}

void WiremarkViewController::doMultiSelectControls() {
    PagePtr page = currentPage();
    if (page && selectionBox && page->pageView) {
        const ui::Rect box = selectionBox->frame();
        const ui::View* boxParent = selectionBox->superview();
        const auto elements = page->elements;
        for (const auto& e : elements) {
            const ui::Rect inner = page->pageView->convertRectTo(
                {e->position.x, e->position.y, e->size.width, e->size.height}, boxParent);
            if (box.contains(inner) && !e->isSelected && !e->isLocked) e->enterSelectedMode();
        }
    }
    // The box never stays among the page view's element views.
    if (selectionBox) {
        selectionBox->setHidden(true);
        selectionBox->removeFromSuperview();
    }
}

void WiremarkViewController::undoButtonClicked() {
    if (genericPopover) genericPopover->dismissPopoverAnimated(true);
    if (projectListPopover) projectListPopover->dismissPopoverAnimated(true);
    if (historyMgr) historyMgr->undoLastAction();
}

void WiremarkViewController::redoButtonClicked() {
    if (genericPopover) genericPopover->dismissPopoverAnimated(true);
    if (projectListPopover) projectListPopover->dismissPopoverAnimated(true);
    if (historyMgr) historyMgr->redoNextAction();
}

// Filled before presenting; the first showing fills it again once its controls are in place.
void WiremarkViewController::showPropertiesPopover() {
    if (selectedElements.empty() || !genericPopover || !infoButton || !elementPropVC) return;
    const auto fill = [this] {
        if (selectedElements.size() == 1)
            elementPropVC->setupContentView();
        else
            elementPropVC->setupContentViewForMultiple();
    };
    if (genericPopover->contentViewController() != elementPropVC)
        genericPopover->setContentViewController(elementPropVC, false);
    fill();
    genericPopover->presentPopoverFromBarButtonItem(*infoButton, ui::PopoverArrowDirectionAny, false);
    if (elementPropVC->hasPopoverOpenedBefore) return;
    fill();
    elementPropVC->hasPopoverOpenedBefore = true;
}

// Until the page transitions are built, only the page to go to is noted.
void WiremarkViewController::switchToPageStart(int pageIndex) { switchToPage = pageIndex; }

}  // namespace wm
