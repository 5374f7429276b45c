/*
 * Turns touches on a canvas element into taps, moves, resizes and link jumps, and carries out the
 * edit menu's commands. An element inside a group passes its touches to the group's view, so the
 * outermost group acts on them. A touch start resets the marker index and hands over to the page
 * view; move events then drag the selection or a resize marker, and the touch end commits the
 * result. During a drag the alignment snap is kept apart in alignmentAdjustment, and commitDrag
 * adds it once at the end. The hasMoved and hasResized flags mark a drag in progress, so the
 * history gets one entry before the first step and one after the commit.
 */
#include "canvas/ElementView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "canvas/AlignmentGuideManager.h"
#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PageView.h"
#include "canvas/PositionReadout.h"
#include "model/Element.h"
#include "model/ElementHost.h"
#include "model/GroupedElement.h"
#include "model/GroupingManager.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "platform/base/Format.h"
#include "platform/views/Event.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/MenuController.h"
#include "platform/views/PopoverController.h"

namespace wm {

namespace {

// A new command needs both an entry here and a branch in performAction: without the entry it is
// refused, and without the branch it reports success but does nothing.
constexpr std::array<const char*, 7> kMenuActions = {
    "infoElementMenuClick:",   "lockElementMenuClick:",  "copyElementMenuClick:",    "cloneElementMenuClick:",
    "deleteElementMenuClick:", "groupElementMenuClick:", "ungroupElementMenuClick:",
};

// A host may have no readout, in which case this helper and the two below do nothing.
void hideReadOut(const ElementHost& host) {
    if (PositionReadout* readout = host.readout()) readout->hide();
}

void showReadOut(const ElementHost& host) {
    if (PositionReadout* readout = host.readout()) readout->show();
}

void setReadOut(const ElementHost& host, const std::string& text) {
    if (PositionReadout* readout = host.readout()) readout->setText(text);
}

// A visible box has two uses: in Presentation it is the link highlight, while in PageView it makes
// touchesEnded skip the tap and drag handling and endCommon finish a multiple selection instead.
bool selectionBoxShown(const ElementHost& editor) {
    return editor.selectionBox && !editor.selectionBox->hidden();
}

void hideSelectionBox(ElementHost& editor) {
    if (!editor.selectionBox) return;
    editor.selectionBox->setHidden(true);
    editor.selectionBox->removeFromSuperview();
}

// A link read from a file may name a page the project does not have: that is no link.
bool linksToPage(const ElementHost& editor, const Element& element) {
    // Links count pages from 1: in a project of 5 pages, 1 to 5 are links, while 0 and 6 are not.
    return element.linkPage >= 1 && element.linkPage <= editor.currentProjectPageCount();
}

// Sends a drag step (or the snap that ends one) to a group's members before the group, so that
// they scale against the group's size before the step.
void resizeWithMembers(Element& element, ResizeMarker marker, ui::Point d) {
    if (auto* group = dynamic_cast<GroupedElement*>(&element)) {
        for (const auto& member : group->elementsInGroup) member->resizeWithMarker(marker, d);
    }
    element.resizeWithMarker(marker, d);
}

}  // namespace

ElementView::ElementView() {
    autoresizesSubviews = false;
    opaque = false;
    // Repaints of the canvas (guide lines, a dragged neighbour) cross elements that have not
    // changed: they are repainted from a kept picture.
    layer()->setKeepsDrawing(true);
}

// The squares are taken in double, so large coordinates do not overflow float on the way. Points
// (0,0) and (3,4) give 5.
float ElementView::distanceBetweenPoint(ui::Point a, ui::Point b) {
    const double dx = double(a.x) - double(b.x);
    const double dy = double(a.y) - double(b.y);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// Null when there is no element, when it is in no group, or when the group no longer exists. The
// touch handlers then treat the view as standing alone.
std::shared_ptr<ElementView> ElementView::groupView() const {
    if (!parentElement) return nullptr;
    auto group = parentElement->group.lock();
    return group ? group->elementView : nullptr;
}

// ---- The edit menu's commands ----

bool ElementView::canPerformAction(const std::string& action, const void*) const {
    return std::find(kMenuActions.begin(), kMenuActions.end(), action) != kMenuActions.end();
}

// False means an unknown command. A known one returns true even when it could not be carried out,
// for instance for lack of a controller or a grouping manager.
bool ElementView::performAction(const std::string& action, const void* withSender) {
    if (!canPerformAction(action, withSender)) return false;
    if (!parentElement || !parentElement->mainViewController) return true;
    // The command may take this element off the page; it stays alive until the command is done.
    auto keepElement = parentElement->shared_from_this();
    ElementHost& editor = *parentElement->mainViewController;
    const auto dismissPopover = [&editor] {
        if (ui::PopoverController* popover = editor.sharedPopover()) popover->dismissPopoverAnimated(true);
    };
    if (action == "infoElementMenuClick:") {
        editor.showPropertiesPopover();
    } else if (action == "lockElementMenuClick:") {
        // This element's state decides for the whole selection, so a mixed selection ends up
        // uniform: if this one is unlocked and another is locked, both become locked. Each
        // element's own earlier state goes to the history, so the mix is not lost.
        const bool lock = !parentElement->isLocked;
        const auto selection = editor.selectedElements;
        for (const auto& e : selection) {
            const bool before = e->isLocked;
            e->isLocked = lock;
            e->resize();
            e->setResizeFrameDisplay();
            if (HistoryManager* history = editor.history()) history->logLockAction(e, before);
        }
    } else if (action == "copyElementMenuClick:") {
        editor.copyButtonClicked();
        dismissPopover();
    } else if (action == "cloneElementMenuClick:") {
        editor.copyButtonClicked();
        dismissPopover();
        editor.pasteButtonClicked();
    } else if (action == "deleteElementMenuClick:") {
        if (ElementPropertiesViewController* properties = editor.properties()) properties->deleteElement();
    } else if (action == "groupElementMenuClick:") {
        GroupingManager* grouping = editor.grouping();
        auto group = grouping ? grouping->groupSelectedElements() : nullptr;
        // Grouping is logged after the group exists, ungrouping before the group is taken apart,
        // so both times the history receives an assembled group.
        if (group && editor.history()) editor.history()->logGroupAction(group);
    } else if (action == "ungroupElementMenuClick:") {
        auto group = std::dynamic_pointer_cast<GroupedElement>(keepElement);
        GroupingManager* grouping = editor.grouping();
        if (!group || !grouping) return true;
        if (HistoryManager* history = editor.history()) history->logUngroupAction(group);
        grouping->ungroupElement(group);
    }
    return true;
}

// ---- Touches ----

void ElementView::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    // Holds the view until the handler returns, since the calls below may drop other references to
    // it.
    auto keep = shared_from_this();
    ElementHost* editor = parentElement ? parentElement->mainViewController : nullptr;
    if (auto group = groupView()) {
        if (editor) hideReadOut(*editor);
        group->touchesBegan(touches, event);
        return;
    }
    if (!editor || touches.empty()) return;
    // A marker index left from an earlier touch must never turn this one into a resize.
    lastHitResizer = -1;
    hideReadOut(*editor);
    if (PageView* pageView = currentPageView(editor)) {
        // Set before the page view's handler runs, so that the handler can already read it. Later
        // steps compare against it to tell whose drag this is.
        pageView->touchedElementView = std::static_pointer_cast<ElementView>(keep);
        pageView->touchesBegan(touches, event);
    }
    if (editor->mode() != AppViewState::Presentation || !linksToPage(*editor, *parentElement)) return;
    // The link's highlight stands over the page in the controller's view, never among the
    // page view's element views.
    auto page = parentElement->page.lock();
    ui::View* root = editor->rootView();
    if (!page || !page->pageView || !editor->selectionBox || !root) return;
    if (editor->selectionBox->hidden() || editor->selectionBox->superview() != root) {
        root->addSubview(editor->selectionBox);
        editor->selectionBox->setHidden(false);
        root->bringSubviewToFront(editor->selectionBox.get());
    }
    const ui::Rect rect{parentElement->position, parentElement->size};
    // The element's rectangle is in page view coordinates while the box lies in the root view, so
    // it has to be converted.
    editor->selectionBox->setFrame(page->pageView->convertRectTo(rect, root));
}

void ElementView::touchesMoved(const ui::TouchSet& touches, const ui::Event& event) {
    auto keep = shared_from_this();
    if (auto group = groupView()) {
        group->touchesMoved(touches, event);
        return;
    }
    ElementHost* editor = parentElement ? parentElement->mainViewController : nullptr;
    if (!editor || touches.empty()) return;
    if (event.allTouches().size() > 1 || editor->isPanningPageView) return;
    const AppViewState mode = editor->mode();
    if (mode == AppViewState::Presentation) {
        editor->touchesMoved(touches, event);
        return;
    }
    if (mode != AppViewState::PageView) return;

    const ui::Touch& touch = *touches.front();
    const auto& selection = editor->selectedElements;
    // A marker drag needs this element to be the sole selection. With two or more selected, the
    // same touch moves them all instead.
    const bool markerDrag = resizeMarkerFromInt(lastHitResizer) != ResizeMarker::None &&
                            selection.size() == 1 && selection.front().get() == parentElement;
    if (markerDrag) {
        dragMarker(touch);
    } else if (parentElement->isSelected) {
        moveSelection(touch);
    } else if (PageView* pageView = currentPageView(editor);
               pageView && pageView->touchedElementView.lock() != keep) {
        // Perhaps a marker drag of the selected element that began on this one.
        pageView->touchesMoved(touches, event);
    }
    placeReadOut(touch);
}

void ElementView::moveSelection(const ui::Touch& touch) {
    ElementHost& editor = *parentElement->mainViewController;
    const auto selection = editor.selectedElements;
    const bool allLocked =
        std::all_of(selection.begin(), selection.end(), [](const ElementPtr& e) { return e->isLocked; });
    auto page = parentElement->page.lock();
    if (allLocked || !page || !page->pageView || !editor.guides()) return;
    AlignmentGuideManager& guides = *editor.guides();
    // First step of the drag only: the bounds are taken from the selection and the history records
    // the positions before anything has moved.
    if (!parentElement->hasMoved) {
        parentElement->hasMoved = true;
        showReadOut(editor);
        guides.setAlignmentBoundsWithElements(selection);
        if (HistoryManager* history = editor.history()) history->logMoveAction(selection);
    }
    const ui::Point p = touch.locationInView(page->pageView.get());
    // elementOffset holds the previous touch point in page view coordinates, so the bounds shift
    // by one step: from (100,50) to (104,53) they move by (4,3).
    guides.adjustBounds({p.x - elementOffset.x, p.y - elementOffset.y});
    alignmentAdjustment = guides.checkAlignmentsWithElements(page->elements, ResizeMarker::None);
    for (const auto& e : selection) {
        if (!e->isLocked) e->moveTo(p, elementOffset, alignmentAdjustment);
    }
    // Must follow the loop, because moveTo needs the previous point to work out the step.
    elementOffset = p;
    setReadOut(editor, ui::stringWithFormat("X: %0.0f, Y: %0.0f", guides.minX + alignmentAdjustment.x + 12,
                                            guides.minY + alignmentAdjustment.y + 12));
}

void ElementView::dragMarker(const ui::Touch& touch) {
    ElementHost& editor = *parentElement->mainViewController;
    PageView* pageView = currentPageView(&editor);
    auto page = wm::currentPage(&editor);
    if (!pageView || !page || pageView->touchedElementView.lock().get() != this || !editor.guides()) return;
    const ResizeMarker marker = resizeMarkerFromInt(lastHitResizer);
    const auto selection = editor.selectedElements;
    parentElement->startResizing();
    // hasResized is set further down, so this logs the untouched size once per drag.
    if (!parentElement->hasResized && editor.history()) editor.history()->logMoveAction(selection);
    showReadOut(editor);

    const ui::Point q = touch.locationInView(editor.rootView());
    // A scale of zero or less counts as 1, which avoids a division by zero. At scale 2, a finger
    // movement of 10 in the root view resizes by 5 on the page.
    const float s = page->pageScale > 0 ? page->pageScale : 1;
    const ui::Point d{(q.x - lastTouchLocation.x) * (1 / s), (q.y - lastTouchLocation.y) * (1 / s)};
    AlignmentGuideManager& guides = *editor.guides();
    // Unlike in a move, the bounds are rebuilt from the current selection at each step and then
    // shifted by that step, before the element itself changes.
    guides.setAlignmentBoundsWithElements(selection);
    guides.adjustBounds(d);
    if (auto own = parentElement->page.lock())
        alignmentAdjustment = guides.checkAlignmentsWithElements(own->elements, marker);
    resizeWithMembers(*parentElement, marker, d);
    parentElement->hasResized = true;
    // Kept in root view coordinates, unlike elementOffset, so the two must not be exchanged.
    lastTouchLocation = q;
    setReadOut(editor,
               ui::stringWithFormat("W: %0.0f, H: %0.0f", parentElement->size.width + alignmentAdjustment.x,
                                    parentElement->size.height + alignmentAdjustment.y));
}

void ElementView::placeReadOut(const ui::Touch& touch) {
    ElementHost& editor = *parentElement->mainViewController;
    PositionReadout* readout = editor.readout();
    if (!readout) return;
    if (selectionBoxShown(editor)) {
        readout->hide();
        return;
    }
    readout->placeAbove(touch.locationInView(editor.rootView()));
}

void ElementView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    auto keep = shared_from_this();
    if (auto group = groupView()) {
        group->touchesEnded(touches, event);
        return;
    }
    ElementHost* editor = parentElement ? parentElement->mainViewController : nullptr;
    if (!editor || touches.empty()) return;
    const AppViewState mode = editor->mode();
    if (mode == AppViewState::Presentation) {
        if (endInPresentation(touches, event)) return;
    } else if (mode == AppViewState::PageView && !selectionBoxShown(*editor)) {
        endInPageView(touches, event);
    }
    // Tested again in case the steps above detached the element, since endCommon uses it without a
    // check.
    if (parentElement) endCommon(touches, event);
}

void ElementView::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
    // A cancelled drag is therefore committed where it stands, not rolled back, and the drag flags
    // are cleared as usual.
    touchesEnded(touches, event);
}

// Returns true when the touch ended a swipe, pinch or pan: no link is followed and the caller
// skips endCommon.
bool ElementView::endInPresentation(const ui::TouchSet& touches, const ui::Event& event) {
    ElementHost& editor = *parentElement->mainViewController;
    if (editor.isSwipingProject || editor.isPinchingPage || editor.isPanningPageView) {
        editor.isSwipingProject = false;
        // Lifting one of two fingers leaves these flags set, so the remaining finger does not
        // follow a link when it lifts.
        if (event.allTouches().size() == 1) editor.isPinchingPage = editor.isPanningPageView = false;
        hideSelectionBox(editor);
        return true;
    }
    if (!linksToPage(editor, *parentElement)) {
        editor.touchesEnded(touches, event);
        return false;
    }
    // linkPage counts from 1 and the switch from 0: a link to page 3 passes 2.
    editor.switchToPageStart(parentElement->linkPage - 1);
    hideSelectionBox(editor);
    return false;
}

void ElementView::endInPageView(const ui::TouchSet& touches, const ui::Event& event) {
    ElementHost& editor = *parentElement->mainViewController;
    Element& element = *parentElement;
    PageView* pageView = currentPageView(&editor);
    auto touched = pageView ? pageView->touchedElementView.lock() : nullptr;
    if (touched && touched.get() != this && touched->parentElement &&
        (touched->parentElement->hasMoved || touched->parentElement->hasResized)) {
        // This touch dragged the selected element's marker.
        pageView->touchesEnded(touches, event);
        return;
    }
    if (pageView) pageView->touchedElementView.reset();
    if (element.hasResized) element.endResizing();

    const ui::Touch& touch = *touches.front();
    const bool dragged = element.hasMoved || element.hasResized;
    if (!dragged && element.isSelected) {
        if (touch.tapCount == 2) {
            element.hideQuickMenu();
            editor.showPropertiesPopover();
        } else if (const ui::MenuController& menu = ui::MenuController::shared();
                   menu.isMenuVisible() || menu.wasHiddenByTouch(touch)) {
            element.hideQuickMenu();
        } else {
            element.showQuickMenu();
        }
    } else if (dragged) {
        element.showQuickMenu();
        hideReadOut(editor);
        commitDrag();
    } else {
        // With another finger still down the old selection is kept, so this element joins it
        // instead of replacing it.
        if (editor.currentTouches.size() == 1 || event.allTouches().size() == 1) editor.unselectAllControls();
        if (!editor.isPanningPageView && !editor.isPinchingPage && !element.isSelected) {
            element.enterSelectedMode();
            if (touch.tapCount == 1) element.showQuickMenu();
        }
    }
    lastHitResizer = -1;
}

// The snap shown during the drag becomes part of the stored rectangles.
void ElementView::commitDrag() {
    ElementHost& editor = *parentElement->mainViewController;
    Element& element = *parentElement;
    const auto selection = editor.selectedElements;
    if (element.hasMoved) {
        // For example, a stored x of 97 with a snap of 3 becomes 100. Locked elements did not take
        // part in the drag and get no snap either.
        for (const auto& e : selection) {
            if (e->isLocked) continue;
            e->position.x += alignmentAdjustment.x;
            e->position.y += alignmentAdjustment.y;
        }
    }
    // Read before lastHitResizer is reset below, or the final resize step would be lost.
    const ResizeMarker marker = resizeMarkerFromInt(lastHitResizer);
    // One more drag step by the snap: it keeps the 3-point minimum and reaches group members.
    if (element.hasResized && marker != ResizeMarker::None)
        resizeWithMembers(element, marker, alignmentAdjustment);
    // Second entry of the pair, logged once the snap is in the stored rectangles.
    if (HistoryManager* history = editor.history()) history->logMoveAction(selection);
    if (AlignmentGuideManager* guides = editor.guides()) guides->hideGuidelines();
    // Cleared so that a later commit cannot add the same snap again.
    alignmentAdjustment = {};
    lastHitResizer = -1;
    element.resize();
    for (const auto& e : selection) {
        if (e.get() != &element) e->resize();
    }
}

void ElementView::endCommon(const ui::TouchSet& touches, const ui::Event& event) {
    ElementHost& editor = *parentElement->mainViewController;
    // Cleared here and not in commitDrag, because the next drag relies on false flags to log its
    // starting state.
    parentElement->hasMoved = false;
    parentElement->hasResized = false;
    editor.shouldKeepPageLocked = false;
    editor.currentTouches.remove(touches);
    if (event.allTouches().size() == 1) editor.currentTouches.clear();
    // The multiple selection is completed only when the last tracked finger has lifted.
    if (editor.currentTouches.empty() && selectionBoxShown(editor)) editor.doMultiSelectControls();
}

}  // namespace wm
