/*
 * Turns touches and recognizer callbacks on the canvas into changes of selection, position, zoom
 * and clipboard. The class itself holds just the clipboard: mode, selection, gesture flags and the
 * presentation zoom live in the controller behind vc_, while the page-view zoom and position live
 * on the Page. A pinch is seeded in gestureRecognizerShouldBegin and then eased along by
 * handlePinchGesture. The two-finger long press draws the selection box, and touchesEnded settles
 * it through doMultiSelectControls. In page view, pan and pinch do nothing while that box shows or
 * the selection is being dragged.
 */
#include "app/CanvasGestures.h"

#include <algorithm>
#include <cmath>

#include "app/ProjectView.h"
#include "app/WiremarkViewController.h"
#include "canvas/PagePinchGestureRecognizer.h"
#include "canvas/PageView.h"
#include "canvas/PositionReadout.h"
#include "model/GroupedElement.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "model/StateManager.h"
#include "panels/EditOptionsViewController.h"
#include "panels/PageViewerPanel.h"
#include "platform/gestures/PanGestureRecognizer.h"
#include "platform/gestures/SwipeGestureRecognizer.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/MenuController.h"
#include "platform/views/PopoverController.h"
#include "platform/views/ScrollView.h"

namespace wm {

namespace {

// The viewports the gestures measure against: the whole screen below the toolbar, and in page
// view the part left of the palette.
ui::Size fullViewport(bool landscape) { return landscape ? ui::Size{1024, 742} : ui::Size{768, 998}; }
ui::Size pageViewZoomViewport(bool landscape) { return landscape ? ui::Size{916, 742} : ui::Size{660, 998}; }
ui::Size pageViewPanViewport(bool landscape) { return landscape ? ui::Size{900, 742} : ui::Size{644, 998}; }
// How far panPage lets the page's start edge move into the viewport in page view; presentation
// passes 0 for both.
constexpr float kPanMarginX = 170;
constexpr float kPanMarginY = 38;

// A copy pasted without the canvas quick menu lands 18 points right of and below its source.
constexpr float kPasteOffset = 30;

void setFrameOrigin(ui::View& view, ui::Point origin) {
    ui::Rect frame = view.frame();
    frame.origin = origin;
    view.setFrame(frame);
}

// The editor of a pasted copy is this one and its page the current one, down through its
// members, before any of its views is built.
void linkCopy(Element& copy, const PagePtr& page, ElementHost* host) {
    copy.page = page;
    copy.mainViewController = host;
    if (auto* group = dynamic_cast<GroupedElement*>(&copy)) {
        for (const auto& member : group->elementsInGroup) linkCopy(*member, page, host);
    }
}

}  // namespace

// Picks the tighter axis by comparing the viewport-to-canvas ratios, then fits that axis with some
// slack added to the canvas. For a 1024 by 768 canvas in landscape page view, 916/1024 = 0.894 is
// below 742/768 = 0.966, so the width decides and the result is 916/1034, about 0.886.
float CanvasGestures::minimumZoom(ui::Size canvas, bool landscape, bool presentation) {
    const ui::Size viewport = presentation ? fullViewport(landscape) : pageViewZoomViewport(landscape);
    const float w = canvas.width, h = canvas.height;
    // A canvas without a size would divide by zero; the largest zoom is returned instead.
    if (w <= 0 || h <= 0) return kMaximumZoom;
    if (viewport.width / w < viewport.height / h) return viewport.width / (w + 10);
    return viewport.height / (h + 38);
}

// Works on one axis at a time; panPage calls it once for x and once for y with the page's length
// already scaled.
float CanvasGestures::clampPanAxis(float origin, float scaledLength, float viewport, float margin) {
    float x = origin;
    if (viewport > scaledLength) {
        if (x + scaledLength < viewport) x = viewport - scaledLength;
        // This cap comes last, so it wins over the line above. With margin 0 the end-aligned
        // origin is at least the centred one, so a small page is held centred: viewport 1024 and
        // length 500 give 524, then 262. With margin 170, viewport 900 and length 600, the origin
        // may move between 300 and 320.
        const float centred = viewport / 2 - scaledLength / 2 + margin;
        if (x > centred) x = centred;
    } else {
        // A page longer than the viewport may not leave a gap at its end: viewport 900, length
        // 1200 and margin 170 allow origins from -300 to 170.
        x = std::min(x, margin);
        if (x + scaledLength < viewport) x = viewport - scaledLength;
    }
    return x;
}

// Looks at the front element alone, so its hasMoved and hasResized flags speak for the whole
// selection.
bool CanvasGestures::isDraggingSelection() const {
    if (vc_.selectedElements.empty()) return false;
    const Element& first = *vc_.selectedElements.front();
    return first.hasMoved || first.hasResized;
}

void CanvasGestures::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
    WiremarkViewController& vc = vc_;
    if (vc.positionReadout) vc.positionReadout->hide();
    // Recorded before the mode is checked, so that touches are tracked in every mode; touchesEnded
    // removes them and showCanvasQuickMenu needs at least one.
    vc.currentTouches.add(touches);
    if (vc.mode() != AppViewState::PageView || !vc.stateMgr) return;
    // A further finger landing during a drag must not drop the elements being dragged.
    if (isDraggingSelection()) return;
    // A touch on the empty canvas clears the selection; element views select on their own lift.
    unselectAllControls();
}

void CanvasGestures::touchesEnded(const ui::TouchSet& touches, const ui::Event&) {
    WiremarkViewController& vc = vc_;
    const AppViewState mode = vc.mode();
    if (mode == AppViewState::ProjectView) {
        vc.projects->touchesEnded(touches);
        vc.isSwipingProject = false;
    }
    if (mode == AppViewState::Presentation && !touches.empty() && touches.front()->tapCount >= 2) {
        vc.transitionFromPresentationToPageViewStart();
    }
    vc.currentTouches.remove(touches);
    // A visible box means a two-finger selection was under way, and the first lift of a finger
    // completes it.
    if (vc.selectionBox && !vc.selectionBox->hidden()) doMultiSelectControls();
    // The lift of any touch ends a pan or pinch as far as these flags go, even if another finger
    // is still down.
    if (vc.isPanningPageView || vc.isPinchingPage) vc.isPanningPageView = vc.isPinchingPage = false;
    vc.isSwipingProject = false;
}

void CanvasGestures::unselectAllControls() {
    // exitSelectedMode may run code that reads the selection; work on a copy.
    const std::vector<ElementPtr> selection = std::move(vc_.selectedElements);
    // A moved-from vector has no promised contents, so it is emptied explicitly before any
    // element's exit code can read it.
    vc_.selectedElements.clear();
    for (const auto& element : selection) element->exitSelectedMode();
    enableEditButtons(false, false);
}

void CanvasGestures::doMultiSelectControls() {
    WiremarkViewController& vc = vc_;
    PagePtr page = vc.currentPage();
    if (page && vc.selectionBox && page->pageView) {
        // The box's frame and parent are read while it is still in the view tree; it is taken out
        // at the end.
        const ui::Rect box = vc.selectionBox->frame();
        const ui::View* boxParent = vc.selectionBox->superview();
        // A copy, so that the loop does not depend on the page's list staying unchanged while
        // enterSelectedMode runs.
        const auto elements = page->elements;
        for (const auto& element : elements) {
            const ui::Rect inner = page->pageView->convertRectTo(
                {element->position.x, element->position.y, element->size.width, element->size.height},
                boxParent);
            // An element must lie wholly inside the box, both measured in the box's parent view;
            // one that merely overlaps it is left out, as are locked ones.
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

// ---- Recognizers ----

bool CanvasGestures::gestureRecognizerShouldBegin(ui::GestureRecognizer* recognizer) {
    auto* pinch = dynamic_cast<PagePinchGestureRecognizer*>(recognizer);
    if (!pinch) return true;
    const bool presenting = vc_.mode() == AppViewState::Presentation;
    PagePtr page = vc_.currentPage();
    if (presenting) {
        // Seeding the recognizer with the zoom on screen makes the first difference in
        // handlePinchGesture start from zero, so the page does not jump when a pinch begins.
        pinch->setScale(vc_.pinchScale);
    } else if (page) {
        pinch->setScale(page->pageScale);
    }
    const ui::Size viewport = fullViewport(vc_.isLandscape());
    // The pinch centre as a fraction of the full screen in both modes: x = 256 on a width of 1024
    // gives 0.25. handlePinchGesture keeps using these values for the whole pinch.
    vc_.pinchPercentageWidth = pinch->centerOfPinch.x / viewport.width;
    vc_.pinchPercentageHeight = pinch->centerOfPinch.y / viewport.height;
    return true;
}

bool CanvasGestures::shouldRecognizeSimultaneously(ui::GestureRecognizer* recognizer,
                                                   ui::GestureRecognizer* other) {
    if (vc_.mode() != AppViewState::PageView) return true;
    const auto isSwipe = [](ui::GestureRecognizer* r) {
        return dynamic_cast<ui::SwipeGestureRecognizer*>(r) != nullptr;
    };
    return !isSwipe(recognizer) && !isSwipe(other);
}

// The zoom moves a tenth of the way to the recognizer's scale on each callback, so the page
// follows the fingers smoothly, about the point between them.
void CanvasGestures::handlePinchGesture(ui::GestureRecognizer* recognizer) {
    auto* pinch = dynamic_cast<ui::PinchGestureRecognizer*>(recognizer);
    const AppViewState mode = vc_.mode();
    if (!pinch || mode == AppViewState::ProjectView) return;
    const bool presenting = mode == AppViewState::Presentation;
    PagePtr page = vc_.currentPage();
    if (!page || !page->pageView) return;
    if (!presenting) {
        // The box and an element drag also use fingers on the canvas, so the zoom yields to them.
        if ((vc_.selectionBox && !vc_.selectionBox->hidden()) || isDraggingSelection()) return;
        if (vc_.pageViewer && vc_.pageViewer->isShowing) vc_.pageViewer->slideOutViewer();
    }
    float zoom = presenting ? vc_.pinchScale : page->pageScale;
    // Comparisons with NaN are false, so it would slip past both limits below and be stored again.
    if (std::isnan(zoom)) zoom = 0.75f;
    const ui::Size canvas = page->canvasSize;
    // With the recognizer at 1.2 and the page at 1.0 the step is 0.02, giving 1.02 now; the next
    // callback covers a tenth of what remains.
    float step = (pinch->scale() - zoom) / 10;
    zoom += step;
    const float minimum = minimumZoom(canvas, vc_.isLandscape(), presenting);
    if (zoom < minimum) {
        zoom = minimum;
        // At a limit the step is dropped, so the page is not shifted sideways by a zoom that did
        // not happen.
        step = 0;
    } else if (zoom > kMaximumZoom) {
        zoom = kMaximumZoom;
        step = 0;
    }
    if (presenting) {
        // Presentation keeps its zoom on the controller, so the page's own pageScale is still
        // there on return to page view.
        vc_.pinchScale = zoom;
    } else {
        page->pageScale = zoom;
    }
    page->pageView->setTransform(ui::AffineTransform::scale(zoom, zoom));
    if (step != 0) {
        ui::Rect frame = page->pageView->frame();
        // Shifts the origin according to where the fingers are. At fraction 0.5 the factor is 0
        // and nothing moves; at 0.25, with a step of 0.02 and a canvas 1000 wide, the page moves
        // 0.5 * 0.02 * 1000 / 2 = 5 points right.
        frame.origin.x += (1 - 2 * vc_.pinchPercentageWidth) * step * canvas.width / 2;
        frame.origin.y += (1 - 2 * vc_.pinchPercentageHeight) * step * canvas.height / 2;
        page->pageView->setFrame(frame);
    }
    if (presenting) vc_.isPinchingPage = true;
}

void CanvasGestures::handlePanGesture(ui::GestureRecognizer* recognizer) {
    // One finger is left to other handling; the pan needs exactly two.
    if (!recognizer || recognizer->numberOfTouches() != 2) return;
    const AppViewState mode = vc_.mode();
    if (mode == AppViewState::ProjectView) return;
    if (mode == AppViewState::PageView) {
        if (vc_.shouldKeepPageLocked || isDraggingSelection()) return;
        if (vc_.selectionBox && !vc_.selectionBox->hidden()) return;
        // Reached when nothing is being dragged, so a pan of the page starts by clearing the
        // selection.
        unselectAllControls();
        vc_.isPanningPageView = true;
    }
    panPage(*recognizer);
    if (mode == AppViewState::Presentation) vc_.isPanningPageView = true;
}

void CanvasGestures::panPage(ui::GestureRecognizer& recognizer) {
    auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
    PagePtr page = vc_.currentPage();
    ui::View* root = vc_.rootView();
    if (!pan || !page || !page->pageView || !root) return;
    const bool presenting = vc_.mode() == AppViewState::Presentation;
    const bool landscape = vc_.isLandscape();
    const ui::Size viewport = presenting ? fullViewport(landscape) : pageViewPanViewport(landscape);
    const float marginX = presenting ? 0 : kPanMarginX;
    const float marginY = presenting ? 0 : kPanMarginY;
    const float zoom = presenting ? vc_.pinchScale : page->pageScale;
    const ui::Point t = pan->translationInView(root);
    const ui::Point origin = page->pageView->frame().origin;
    // The clamp takes the origin after the movement, and the canvas length at the zoom now in use.
    const ui::Point moved{
        clampPanAxis(origin.x + t.x, page->canvasSize.width * zoom, viewport.width, marginX),
        clampPanAxis(origin.y + t.y, page->canvasSize.height * zoom, viewport.height, marginY),
    };
    setFrameOrigin(*page->pageView, moved);
    // A pan in presentation moves the view but leaves the stored position alone, so returning to
    // page view can put the page back where it was.
    if (!presenting) page->position = moved;
    // Zeroing the translation makes the next callback report just the movement since this one;
    // otherwise the whole distance would be added again each time.
    pan->setTranslation({0, 0}, root);
}

void CanvasGestures::handleLongPress(ui::GestureRecognizer* recognizer) {
    if (!recognizer || vc_.mode() != AppViewState::PageView) return;
    // A live page button means the press is on the page strip, so it lifts that thumbnail and no
    // canvas menu opens.
    if (!vc_.currentPageButtonTouched.expired()) {
        liftPageButton();
        return;
    }
    showCanvasQuickMenu(*recognizer);
}

// The thumbnail under the finger grows and comes in front, ready to be dragged along the strip.
void CanvasGestures::liftPageButton() {
    auto button = vc_.currentPageButtonTouched.lock();
    if (!button) return;
    PageViewerPanel* strip = vc_.pageViewer.get();
    ui::View::animate(0.25, 0, ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseInOut,
                      [&] {
                          button->setTransform(ui::AffineTransform::scale(1.25f, 1.25f));
                          if (strip) strip->moveSelectedPageImage();
                      });
    vc_.isDraggingPageButton = true;
    if (!strip || !strip->pageScrollView) return;
    // Only a button that is a direct child of the scroll view can be reordered there.
    if (button->superview() == strip->pageScrollView.get())
        strip->pageScrollView->bringSubviewToFront(button.get());
    // Button tags are the page index plus one: page 0 has tag 1. The current page's marker image
    // is raised after the button so that it stays above it.
    const bool current = vc_.stateMgr && button->tag == vc_.stateMgr->currentPage + 1;
    if (current && strip->selectedPageImgView && strip->selectedPageImgView->superview())
        strip->selectedPageImgView->superview()->bringSubviewToFront(strip->selectedPageImgView.get());
}

void CanvasGestures::showCanvasQuickMenu(ui::GestureRecognizer& recognizer) {
    PageView* pageView = vc_.currentPageView();
    // A live touchedElementView means the finger is on an element, so the canvas menu stays away.
    if (!pageView || !pageView->touchedElementView.expired()) return;
    ui::MenuController& menu = ui::MenuController::shared();
    if (menu.isMenuVisible()) return;
    // A press that began on the menu of a moment ago only put that menu away.
    for (const auto& touch : recognizer.touches()) {
        if (menu.wasHiddenByTouch(*touch)) return;
    }
    unselectAllControls();
    pageView->becomeFirstResponder();
    // Checked after the selection is cleared: a press whose fingers are already up clears it but
    // opens no menu, and has no touch to take a position from.
    if (vc_.currentTouches.empty() || recognizer.numberOfTouches() == 0) return;
    // Kept in the page view's coordinates, which pasteButtonClicked uses directly as an element
    // position.
    vc_.lastQuickMenuPos = recognizer.locationOfTouch(0, pageView);
    // pasteButtonClicked recognises this menu by its having at most two visible items, so a third
    // entry here would need a change there.
    menu.menuItems = {{"Select All", "selectAllQuickMenuClick:"}, {"Paste", "pasteQuickMenuClick:"}};
    menu.arrowDirection = ui::MenuArrowDirection::Down;
    menu.setTargetRect({vc_.lastQuickMenuPos, {1, 1}}, pageView);
    menu.setMenuVisible(true, true);
}

void CanvasGestures::handleMultiSelectLongPressGesture(ui::GestureRecognizer* recognizer) {
    if (!recognizer || vc_.mode() != AppViewState::PageView) return;
    // The page must be at rest: an element drag or a pinch in progress keeps the box from
    // appearing.
    if (recognizer->numberOfTouches() != 2 || isDraggingSelection() || vc_.isPinchingPage) return;
    ui::View* root = vc_.rootView();
    if (!vc_.selectionBox || !root || !vc_.currentPageView()) return;
    // The box stands over the page in the controller's view, never among the element views.
    const ui::Point a = recognizer->locationOfTouch(0, root);
    const ui::Point b = recognizer->locationOfTouch(1, root);
    if (vc_.selectionBox->hidden() || vc_.selectionBox->superview() != root) {
        root->addSubview(vc_.selectionBox);
        vc_.selectionBox->setHidden(false);
    }
    root->bringSubviewToFront(vc_.selectionBox.get());
    // The fingers are opposite corners in any order: (300, 200) and (120, 260) give origin (120,
    // 200) and size 180 by 60.
    vc_.selectionBox->setFrame(
        {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
}

void CanvasGestures::resetPageCanvasZoom() {
    PagePtr page = vc_.currentPage();
    if (!page || !page->pageView) return;
    if (std::isnan(page->pageScale)) page->pageScale = 0.75f;
    page->pageView->setTransform(ui::AffineTransform::scale(page->pageScale, page->pageScale));
}

// ---- The clipboard ----

void CanvasGestures::copyButtonClicked() {
    // Copying with nothing selected empties the clipboard and turns Paste off.
    clipboardElements = vc_.selectedElements;
    enablePaste(!clipboardElements.empty());
}

// The cut elements leave the page and the selection at once; only the clipboard keeps them.
void CanvasGestures::cutButtonClicked() {
    PagePtr page = vc_.currentPage();
    const std::vector<ElementPtr> selection = vc_.selectedElements;
    // Unlike a copy, a cut with nothing selected leaves the clipboard as it was.
    if (!page || selection.empty()) return;
    clipboardElements.clear();
    // Logged before the loop, while the elements are still on the page.
    if (HistoryManager* history = vc_.history()) history->logDeleteAction(selection);
    for (const auto& element : selection) {
        clipboardElements.push_back(element);
        page->removeElementFromPage(element);
        element->exitSelectedMode();
    }
    vc_.selectedElements.clear();
    enablePaste(true);
    enableEditButtons(false, false);
}

void CanvasGestures::pasteButtonClicked() {
    unselectAllControls();
    PagePtr page = vc_.currentPage();
    if (!page || clipboardElements.empty()) return;
    // The first clipboard element anchors the group, and the others keep their distance from it.
    const ui::Point reference = clipboardElements.front()->viewFrame().origin;
    // From the canvas quick menu the copies start at the pressed point; the menu still shows
    // while its item's action runs.
    const ui::MenuController& menu = ui::MenuController::shared();
    // At most two visible items tells the canvas quick menu from a longer menu that may be
    // showing.
    const bool atQuickMenu = menu.isMenuVisible() && menu.visibleItems().size() <= 2;
    const std::vector<ElementPtr> sources = clipboardElements;
    for (const auto& source : sources) {
        ElementPtr copy = source->copyWithZone();
        if (!copy) continue;
        // Done before the copy is added to the page, so that it never joins with the links of its
        // source.
        linkCopy(*copy, page, &vc_);
        const ui::Point from = source->viewFrame().origin;
        if (atQuickMenu) {
            // With the reference at (100, 100) and a press at (300, 200), a source at (160, 130)
            // is pasted at (360, 230).
            copy->position = {vc_.lastQuickMenuPos.x + from.x - reference.x,
                              vc_.lastQuickMenuPos.y + from.y - reference.y};
        } else {
            copy->position = {from.x + kPasteOffset, from.y + kPasteOffset};
        }
        page->addElementToPage(copy, false);
        if (auto group = std::dynamic_pointer_cast<GroupedElement>(copy)) group->setSubElementsPage(page);
        copy->resize();
        copy->enterSelectedMode();
    }
    // Run once after the whole batch, not for each copy.
    vc_.runChangePipeline(page);
}

void CanvasGestures::enableEditButtons(bool cut, bool copy) {
    if (!vc_.editOptionsVC) return;
    vc_.editOptionsVC->cutButton->setEnabled(cut);
    vc_.editOptionsVC->copyButton->setEnabled(copy);
}

void CanvasGestures::enablePaste(bool paste) {
    if (vc_.editOptionsVC) vc_.editOptionsVC->pasteButton->setEnabled(paste);
}

}  // namespace wm
