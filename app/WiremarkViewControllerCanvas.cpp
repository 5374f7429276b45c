// The main view controller's canvas side: what the canvas and the document ask of the editor,
// forwarded to the canvas gestures, and the toolbar's undo and redo.

#include <algorithm>

#include "app/CanvasGestures.h"
#include "app/EditorToolbar.h"
#include "app/PageCommands.h"
#include "app/Presentation.h"
#include "app/WiremarkViewController.h"
#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PageView.h"
#include "model/DataManager.h"
#include "model/HistoryManager.h"
#include "model/StateManager.h"
#include "panels/EditOptionsViewController.h"
#include "panels/PageViewerPanel.h"
#include "platform/base/Log.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Event.h"
#include "platform/views/ImageView.h"
#include "platform/views/PopoverController.h"

namespace wm {

// Links the canvas, the elements and the panels to the editor's working parts. Many methods pass
// straight on to the canvas gestures, the toolbar, the page commands or the presentation without a
// null check, so those objects must exist before a touch or command arrives. The rest do their
// work here: they keep the selection and its buttons in step, fill the shared popover, and refresh
// previews before state and project are saved. These check the managers and panels first and skip
// whatever has not been made yet.
bool WiremarkViewController::isDraggingSelection() const { return canvas->isDraggingSelection(); }

void WiremarkViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    canvas->touchesBegan(touches, event);
}

// Moves end here: the canvas gestures are told through these handlers when a touch starts and
// ends, not the path it takes between.
void WiremarkViewController::touchesMoved(const ui::TouchSet&, const ui::Event&) {}

void WiremarkViewController::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    canvas->touchesEnded(touches, event);
}

// A cancelled touch takes the same path as a lifted finger, so whatever the canvas does to finish
// a touch also happens when the system interrupts it.
void WiremarkViewController::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
    touchesEnded(touches, event);
}

void WiremarkViewController::elementDidEnterSelectedMode(const ElementPtr& element) {
    if (pageViewer && pageViewer->isShowing) pageViewer->slideOutViewer();
    // Appended at the end, so the list keeps the order in which elements were selected and the
    // first one stays in front.
    selectedElements.push_back(element);
    if (editOptionsVC) {
        editOptionsVC->cutButton->setEnabled(true);
        editOptionsVC->copyButton->setEnabled(true);
    }
    if (infoButton) infoButton->setEnabled(true);
}

// Every caller clears the whole selection, so the commands on a selection go off.
void WiremarkViewController::elementDidExitSelectedMode(Element&) {
    // The element is not taken out of selectedElements here; emptying the list is left to the
    // caller.
    if (editOptionsVC) {
        editOptionsVC->cutButton->setEnabled(false);
        editOptionsVC->copyButton->setEnabled(false);
    }
    if (infoButton) infoButton->setEnabled(false);
    shouldKeepPageLocked = false;
}

// Switches off Cut and Copy alone; the Info button and shouldKeepPageLocked keep their values,
// unlike in elementDidExitSelectedMode.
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
    // The Info button is the anchor for whatever content is shown, so without it there is nowhere
    // to point the popover. Size and content are set unanimated beforehand, leaving the appearance
    // as the one animated step.
    if (!genericPopover || !infoButton) return;
    genericPopover->setPopoverContentSize(size, false);
    genericPopover->setContentViewController(content, false);
    genericPopover->presentPopoverFromBarButtonItem(*infoButton, ui::PopoverArrowDirectionUp, true);
}

void WiremarkViewController::unselectAllControls() { canvas->unselectAllControls(); }

// The history entry is made from selectedElements, so the caller must have the new elements
// selected before calling. The thumbnail refreshed is the current page's, which page is expected
// to be.
void WiremarkViewController::runChangePipeline(const PagePtr& page) {
    if (page) page->updatePreviewImg();
    currentPageThumbnailChanged();
    if (historyMgr) historyMgr->logCreateAction(selectedElements);
    if (stateMgr && !stateMgr->saveStateInfo()) ui::log("WiremarkViewController: could not save the state");
    if (dataMgr) dataMgr->saveCurrentProject();
}

void WiremarkViewController::doMultiSelectControls() { canvas->doMultiSelectControls(); }

void WiremarkViewController::cutButtonClicked() { canvas->cutButtonClicked(); }
void WiremarkViewController::copyButtonClicked() { canvas->copyButtonClicked(); }
void WiremarkViewController::pasteButtonClicked() { canvas->pasteButtonClicked(); }

void WiremarkViewController::infoButtonClicked() { toolbar->infoButtonClicked(); }
void WiremarkViewController::editOptionsButtonClicked() { toolbar->editOptionsButtonClicked(); }
void WiremarkViewController::undoButtonClicked() { toolbar->undoButtonClicked(); }
void WiremarkViewController::redoButtonClicked() { toolbar->redoButtonClicked(); }
void WiremarkViewController::showPropertiesPopover() { toolbar->showPropertiesPopover(); }

// The page need not be the current one: its strip index comes from its place in the project, found
// by pointer identity. The third page gives it - pages.begin() = 2, so button image 2 is updated.
// A page no longer in the project gets a new preview but touches no thumbnail.
void WiremarkViewController::refreshPreviewThenSave(const PagePtr& page) {
    if (page) {
        page->updatePreviewImg();
        if (pageViewer && dataMgr && dataMgr->currentProject) {
            const auto& pages = dataMgr->currentProject->pages;
            auto it = std::find(pages.begin(), pages.end(), page);
            if (it != pages.end())
                pageViewer->updatePageButtonImageAtIndex(static_cast<int>(it - pages.begin()));
        }
    }
    // A failed state save is logged and does not stop the project from being saved.
    if (stateMgr && !stateMgr->saveStateInfo()) ui::log("WiremarkViewController: could not save the state");
    if (dataMgr) dataMgr->saveCurrentProject();
}

// ---- The page commands ----

void WiremarkViewController::addPage() { pageCommands->addPageClick(); }
void WiremarkViewController::doSwitchPagesStart(int pageIndex) {
    pageCommands->doSwitchPagesStart(pageIndex);
}
void WiremarkViewController::duplicateCurrentPage() { pageCommands->duplicatePageMenuClick(); }
void WiremarkViewController::deletePageButtonClick() { pageCommands->deletePageButtonClick(); }
void WiremarkViewController::presentCanvasSizePanel(ui::Rect rect, ui::View* inView) {
    pageCommands->presentCanvasSizePanel(rect, inView);
}
void WiremarkViewController::pageButtonTouchDown(ui::Button& button) {
    pageCommands->pageButtonTouchDown(button);
}
void WiremarkViewController::pageButtonDragInside(ui::Button& button, const ui::Event& event) {
    pageCommands->pageButtonDragInside(button, event);
}
void WiremarkViewController::pageButtonTouchUp(ui::Button& button) {
    pageCommands->pageButtonTouchUp(button);
}

void WiremarkViewController::switchToPageStart(int pageIndex) { presentation->switchToPageStart(pageIndex); }

}  // namespace wm
