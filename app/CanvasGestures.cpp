#include "app/CanvasGestures.h"

#include "app/WiremarkViewController.h"
#include "canvas/PageView.h"
#include "canvas/PositionReadout.h"
#include "model/Page.h"
#include "model/StateManager.h"
#include "platform/views/ImageView.h"

namespace wm {

bool CanvasGestures::isDraggingSelection() const {
    if (vc_.selectedElements.empty()) return false;
    const Element& first = *vc_.selectedElements.front();
    return first.hasMoved || first.hasResized;
}

void CanvasGestures::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
    WiremarkViewController& vc = vc_;
    if (vc.positionReadout) vc.positionReadout->hide();
    vc.currentTouches.add(touches);
    if (vc.mode() != AppViewState::PageView || !vc.stateMgr) return;
    if (isDraggingSelection()) return;
    // A touch on the empty canvas clears the selection; element views select on their own lift.
    unselectAllControls();
}

void CanvasGestures::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
    WiremarkViewController& vc = vc_;
    const AppViewState mode = vc.mode();
    if (mode == AppViewState::ProjectView) vc.isSwipingProject = false;
    if (mode == AppViewState::Presentation && !touches.empty() && touches.front()->tapCount >= 2) {
        vc.transitionFromPresentationToPageViewStart();
    }
    vc.currentTouches.remove(touches);
    if (vc.selectionBox && !vc.selectionBox->hidden()) doMultiSelectControls();
    if (vc.isPanningPageView || vc.isPinchingPage) vc.isPanningPageView = vc.isPinchingPage = false;
    vc.isSwipingProject = false;
}

void CanvasGestures::unselectAllControls() {
    // exitSelectedMode may run code that reads the selection; work on a copy.
    const std::vector<ElementPtr> selection = std::move(vc_.selectedElements);
    vc_.selectedElements.clear();
    for (const auto& element : selection) element->exitSelectedMode();
}

void CanvasGestures::doMultiSelectControls() {
    WiremarkViewController& vc = vc_;
    PagePtr page = vc.currentPage();
    if (page && vc.selectionBox && page->pageView) {
        const ui::Rect box = vc.selectionBox->frame();
        const ui::View* boxParent = vc.selectionBox->superview();
        const auto elements = page->elements;
        for (const auto& element : elements) {
            const ui::Rect inner = page->pageView->convertRectTo(
                {element->position.x, element->position.y, element->size.width, element->size.height},
                boxParent);
            if (box.contains(inner) && !element->isSelected && !element->isLocked)
                element->enterSelectedMode();
        }
    }
    // The box never stays among the page view's element views.
    if (vc.selectionBox) {
        vc.selectionBox->setHidden(true);
        vc.selectionBox->removeFromSuperview();
    }
}

}  // namespace wm
