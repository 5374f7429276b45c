/*
 * Routes a canvas touch to one owner: the touched or selected element's view, or else the editor.
 * The start of the touch settles the owner in touchedElementView, the moves and the lift read it,
 * and the lift clears it. With one element selected, the start also readies that element's view
 * for a drag and tests its markers. The menu commands work on the same editor and page, which are
 * looked up again for each call because the page is held weakly.
 */
#include "canvas/PageView.h"

#include <algorithm>

#include "canvas/ElementView.h"
#include "canvas/PositionReadout.h"
#include "model/Element.h"
#include "model/ElementHost.h"
#include "model/Page.h"
#include "platform/views/Event.h"
#include "platform/views/ImageView.h"

namespace wm {

PageView::PageView(ui::Rect frame) : ui::View(frame) {}

ElementHost* PageView::host() const {
    auto page = parentPage.lock();
    return page ? page->host : nullptr;
}

bool PageView::canPerformAction(const std::string& action, const void*) const {
    return action == "selectAllQuickMenuClick:" || action == "pasteQuickMenuClick:";
}

bool PageView::performAction(const std::string& action, const void* withSender) {
    if (!canPerformAction(action, withSender)) return false;
    // Holds this view until the call returns, as the editor's work could release the last other
    // reference to it.
    auto keep = shared_from_this();
    ElementHost* editor = host();
    if (action == "pasteQuickMenuClick:") {
        if (editor) editor->pasteButtonClicked();
        return true;
    }
    auto page = parentPage.lock();
    if (!page) return true;
    // A copy of the list, so that selecting an element can't upset the loop by changing the page's
    // own list.
    const auto elements = page->elements;
    for (const auto& element : elements) {
        if (!element->isSelected) element->enterSelectedMode();
    }
    return true;
}

void PageView::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    auto keep = shared_from_this();
    ElementHost* editor = host();
    if (!editor || touches.empty()) return;
    if (PositionReadout* readout = editor->readout()) readout->hide();
    // Added before the multi-finger return below, so that a second finger is tracked too. That
    // finger then leaves the owner and the flags set by the first one untouched.
    editor->currentTouches.add(touches);
    if (event.allTouches().size() > 1) return;
    editor->isPanningPageView = false;
    editor->isPinchingPage = false;
    const AppViewState mode = editor->mode();
    if (mode == AppViewState::Presentation) {
        editor->touchesBegan(touches, event);
        return;
    }
    if (mode != AppViewState::PageView || editor->selectedElements.empty()) return;

    const ui::Touch& touch = *touches.front();
    if (editor->selectedElements.size() == 1) {
        ElementPtr selected = editor->selectedElements.front();
        beginWithOneSelected(*selected, touch, touches, event);
        return;
    }
    // With several elements selected no marker is tested; only a view already recorded as touched
    // is readied to drag them.
    if (auto touched = touchedElementView.lock()) prepareForDrag(*touched, touch);
}

void PageView::beginWithOneSelected(Element& selected, const ui::Touch& touch, const ui::TouchSet& touches,
                                    const ui::Event& event) {
    // The caller has already checked that there is a host.
    ElementHost& editor = *host();
    // Read before touchedElementView is overwritten below, as the later steps need to know whether
    // the finger came down on an element.
    const bool onElement = touchedElementView.lock() != nullptr;
    auto page = parentPage.lock();
    const bool onThisPage = page && std::find_if(page->elements.begin(), page->elements.end(),
                                                 [&](const ElementPtr& e) { return e.get() == &selected; }) !=
                                        page->elements.end();
    std::shared_ptr<ElementView> view = selected.elementView;
    if (!onThisPage || !view) {
        // The selection lies elsewhere; the touch is the touched view's own.
        if (!onElement) editor.touchesBegan(touches, event);
        return;
    }
    // The selected view takes the touch for now, even when the finger is outside it, because a
    // marker's reach extends past the element's edges. A miss undoes this at the end.
    touchedElementView = view;
    prepareForDrag(*view, touch);
    view->lastHitResizer = -1;

    const ui::View* root = editor.rootView();
    // Converts 40 points of the root view to page points, to keep the target finger-sized when
    // zoomed out. At a zoom of 0.5 they cover 80 page points; at 2 they cover 20, which the
    // maximum raises to 40.
    const float zoomed = convertRectFrom({0, 0, 40, 40}, root).size.width;
    const float hitSize = std::max(40.0f, zoomed);
    const std::optional<ResizeMarker> hit = markerHitTest(selected, touch.locationInView(this), hitSize);
    if (hit) view->lastHitResizer = toInt(*hit);
    // A hit on the centre holds ResizeMarker::None but is still a value, so the view keeps the
    // touch.
    if (hit || onElement) return;
    editor.touchesBegan(touches, event);
    // Without an owner, the later moves and the lift go to the editor, which has just received the
    // start.
    touchedElementView.reset();
}

// Clears what the last drag left behind and records the starting point in three coordinate
// systems: the view's, the root view's and the page's. Later steps must compare like with like.
void PageView::prepareForDrag(ElementView& view, const ui::Touch& touch) {
    view.alignmentAdjustment = {};
    if (view.parentElement) {
        view.parentElement->hasMoved = false;
        view.parentElement->hasResized = false;
    }
    view.touchOffset = touch.locationInView(&view);
    ElementHost* editor = host();
    view.lastTouchLocation = touch.locationInView(editor ? editor->rootView() : nullptr);
    view.elementOffset = touch.locationInView(this);
}

void PageView::touchesMoved(const ui::TouchSet& touches, const ui::Event& event) {
    auto keep = shared_from_this();
    ElementHost* editor = host();
    if (!editor) return;
    if (auto touched = touchedElementView.lock()) {
        // Only a marker drag is passed on. Other moves of an owned touch stop here and don't reach
        // the editor either.
        if (touched->lastHitResizer != -1) touched->touchesMoved(touches, event);
        return;
    }
    editor->touchesMoved(touches, event);
}

void PageView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    auto keep = shared_from_this();
    ElementHost* editor = host();
    if (!editor) return;
    if (auto touched = touchedElementView.lock()) {
        touched->touchesEnded(touches, event);
    } else {
        // Without a visible selection box, a lift that no element owns clears the selection. This
        // is tested before the editor handles the lift, which may change the box.
        if (!editor->selectionBox || editor->selectionBox->hidden()) editor->unselectAllControls();
        editor->touchesEnded(touches, event);
    }
    touchedElementView.reset();
}

void PageView::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
    // A cancelled touch ends like a lift, so the owner is cleared here as well.
    touchesEnded(touches, event);
}

std::optional<ResizeMarker> PageView::markerHitTest(const Element& element, ui::Point point, float hitSize) {
    const float x = element.position.x;
    const float y = element.position.y;
    const float w = element.size.width;
    const float h = element.size.height;
    // These lie up to 12 points from the drawn markers' centres, well inside the radius.
    const ui::Point targets[8] = {
        {x, y},
        {x + w / 2 + 12, y},
        {x + w + 12, y},
        {x + w + 12, y + h / 2 + 12},
        {x + w + 12, y + h + 12},
        {x + w / 2 + 12, y + h + 12},
        {x, y + h + 12},
        {x, y + h / 2 + 12},
    };
    float best = hitSize;
    std::optional<ResizeMarker> hit;
    for (std::int32_t k = 0; k < 8; ++k) {
        const float d = ElementView::distanceBetweenPoint(targets[k], point);
        const ResizeMarker marker = resizeMarkerFromInt(k);
        // Both comparisons are strict, so of two equally near markers the lower index stays. With
        // a hitSize of 40 and a 100 by 100 element at the origin, a touch at (115, 5) is about 5.8
        // from target 2 at (112, 0) and takes it.
        if (d < hitSize / 2 && d < best && element.canResizeWithMarker(marker)) {
            best = d;
            hit = marker;
        }
    }
    const float d = ElementView::distanceBetweenPoint({x + w / 2 + 12, y + h / 2 + 12}, point);
    // The centre reaches twice as far as a marker but must beat the best one found. In the same
    // element, (62, 92) is exactly 20 from the bottom target, which is not under 20, and 30 from
    // the centre, so the result is None.
    if (d < hitSize && d < best) hit = ResizeMarker::None;
    return hit;
}

}  // namespace wm
