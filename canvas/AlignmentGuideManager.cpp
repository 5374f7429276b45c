/*
 * Compares the stored bounds of what moves with the frames of a page's elements and answers a snap
 * offset, placing six one-point lines where edges or centres meet. Callers first give the bounds,
 * from a rect or from elements, and shift them with adjustBounds as the thing moves; both public
 * checks then run the same check(), which reads those bounds and never changes them. Elements are
 * compared in page-view points, and a line's place is converted to the controller's root view only
 * when it is shown.
 */
#include "canvas/AlignmentGuideManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "canvas/ViewHelpers.h"
#include "model/Element.h"
#include "model/ElementHost.h"
#include "model/Page.h"
#include "platform/views/ImageView.h"

namespace wm {

namespace {

// Inclusive on both sides: a distance of 5 or -5 still snaps, 5.1 does not.
constexpr float kTolerance = 5;

// The picture is centred and clipped, not stretched, so a frame one point thick shows just the
// middle strip of it. Lines start hidden until a check places them.
std::shared_ptr<ui::ImageView> makeGuide(const ui::ImagePtr& image) {
    auto line = std::make_shared<ui::ImageView>(image);
    line->setContentMode(ui::ContentMode::Center);
    line->setClipsToBounds(true);
    line->setHidden(true);
    return line;
}

// The first of the three candidates within the tolerance.
std::optional<float> firstMatch(float a, float b, float c) {
    // Order decides, not nearness: distances 4, 1 and 0 answer 4. An exact fit answers an optional
    // holding 0, which still counts as a match and shows its line; no match is nullopt.
    for (const float v : {a, b, c}) {
        if (std::fabs(v) <= kTolerance) return v;
    }
    return std::nullopt;
}

// Which markers each rule takes part in; a move (None) takes part in all.
bool takesPart(ResizeMarker marker, std::initializer_list<ResizeMarker> markers) {
    if (marker == ResizeMarker::None) return true;
    return std::find(markers.begin(), markers.end(), marker) != markers.end();
}

// The live view's frame wins while the element has a view; without one the frame is worked out
// from the model, so elements off the canvas can be compared too.
ui::Rect viewFrameOf(const Element& e) { return e.elementView ? e.elementView->frame() : e.viewFrame(); }

}  // namespace

AlignmentGuideManager::AlignmentGuideManager() {
    const auto horizontal = ui::Image::named("guide_horz.png");
    const auto vertical = ui::Image::named("guide_vert.png");
    topGuideLine = makeGuide(horizontal);
    middleGuideLine = makeGuide(horizontal);
    bottomGuideLine = makeGuide(horizontal);
    leftGuideLine = makeGuide(vertical);
    centerGuideLine = makeGuide(vertical);
    rightGuideLine = makeGuide(vertical);
}

// The pointers are borrowed from the shared_ptr members, so use the list at once and don't keep
// it.
std::vector<ui::ImageView*> AlignmentGuideManager::lines() const {
    return {topGuideLine.get(),  middleGuideLine.get(), bottomGuideLine.get(),
            leftGuideLine.get(), centerGuideLine.get(), rightGuideLine.get()};
}

void AlignmentGuideManager::addGuidelinesToView() {
    ui::View* root = mainViewController ? mainViewController->rootView() : nullptr;
    if (!root) return;
    for (ui::ImageView* line : lines()) root->addSubview(line->sharedView());
}

void AlignmentGuideManager::hideGuidelines() {
    for (ui::ImageView* line : lines()) line->setHidden(true);
}

// The middles are derived here, so set the bounds through this method: x0 = 100 and x1 = 180 give
// midX = 140.
void AlignmentGuideManager::setBounds(float x0, float y0, float x1, float y1) {
    minX = x0, maxX = x1, minY = y0, maxY = y1;
    midX = minX + (maxX - minX) * 0.5f;
    midY = minY + (maxY - minY) * 0.5f;
}

void AlignmentGuideManager::bringGuidesToFront() {
    for (ui::ImageView* line : lines()) bringToFront(*line);
}

void AlignmentGuideManager::setAlignmentBounds(ui::Rect r) {
    setBounds(r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height);
    bringGuidesToFront();
}

void AlignmentGuideManager::setAlignmentBoundsWithElements(
    const std::vector<std::shared_ptr<Element>>& elements) {
    if (!elements.empty()) {
        const ui::Rect first = viewFrameOf(*elements.front());
        float x0 = first.origin.x, y0 = first.origin.y;
        float x1 = x0 + first.size.width, y1 = y0 + first.size.height;
        // The entries must not be null here, although check() skips null ones. Frames spanning x
        // 10 to 60 and 40 to 120 give bounds of 10 to 120.
        for (size_t i = 1; i < elements.size(); ++i) {
            if (elements[i]->isLocked) continue;
            const ui::Rect f = viewFrameOf(*elements[i]);
            x0 = std::min(x0, f.origin.x);
            y0 = std::min(y0, f.origin.y);
            x1 = std::max(x1, f.origin.x + f.size.width);
            y1 = std::max(y1, f.origin.y + f.size.height);
        }
        setBounds(x0, y0, x1, y1);
    }
    bringGuidesToFront();
}

// One offset moves all three values of an axis, so the middles stay halfway without being worked
// out again.
void AlignmentGuideManager::adjustBounds(ui::Point d) {
    minX += d.x, maxX += d.x, midX += d.x;
    minY += d.y, midY += d.y, maxY += d.y;
}

ui::Point AlignmentGuideManager::checkAlignmentsWithElements(
    const std::vector<std::shared_ptr<Element>>& elements, ResizeMarker forMarker) {
    // With nothing selected no check runs to place the lines, so those left from an earlier one
    // are hidden here.
    if (!mainViewController || mainViewController->selectedElements.empty()) {
        hideGuidelines();
        return {};
    }
    return check(elements, true, forMarker);
}

ui::Point AlignmentGuideManager::checkNewAlignmentsWithElements(
    const std::vector<std::shared_ptr<Element>>& elements) {
    return check(elements, false, ResizeMarker::None);
}

ui::Point AlignmentGuideManager::check(const std::vector<std::shared_ptr<Element>>& elements,
                                       bool skipSelected, ResizeMarker p) {
    using M = ResizeMarker;
    // k is the x offset and j the y offset. Later rules and later elements overwrite them, so the
    // last match on an axis is what the caller gets; 0 means either no match or an exact fit.
    float k = 0, j = 0;
    // Where each line shows, the last match winning; placed once at the end, so that a step
    // that leaves a line where it was repaints nothing of it.
    std::optional<float> leftAt, centerAt, rightAt, topAt, middleAt, bottomAt;
    // A selected element must be left out of its own check: when the bounds come from its frame,
    // it would match itself at distance 0.
    const auto isSelected = [&](const std::shared_ptr<Element>& e) {
        if (!skipSelected || !mainViewController) return false;
        const auto& s = mainViewController->selectedElements;
        return std::find(s.begin(), s.end(), e) != s.end();
    };
    for (const auto& e : elements) {
        if (!e || isSelected(e)) continue;
        const ui::Rect f = viewFrameOf(*e);
        const float fx = f.origin.x, fy = f.origin.y, fw = f.size.width, fh = f.size.height;
        if (takesPart(p, {M::TopLeft, M::BottomLeft, M::Left})) {
            // View frames reach past the drawn element, hence the 12 added for the line and the 12
            // and 25 taken off for a centre or a far edge. With minX = 100 and fx = 103 the first
            // distance is 3, so k = 3 and the line stands at 100 + 12 + 3 = 115.
            if (auto v = firstMatch(fx - minX, fx + fw * 0.5f - minX - 12, fx + fw - minX - 25)) {
                k = *v;
                leftAt = minX + 12 + k;
            }
        }
        // The middle rules apply to moves alone; no resize marker takes part in them.
        if (p == M::None) {
            if (auto v = firstMatch(fx - midX + 12, fx + fw * 0.5f - midX, fx + fw - midX - 12)) {
                k = *v;
                centerAt = midX + k;
            }
        }
        if (takesPart(p, {M::TopRight, M::Right, M::BottomRight})) {
            // The mirror of the left rule, measured from maxX: with maxX = 200 and another frame
            // ending at 198, k = -2 and the line stands at 186.
            if (auto v = firstMatch(fx - maxX + 25, fx + fw * 0.5f - maxX + 12, fx + fw - maxX)) {
                k = *v;
                rightAt = maxX - 12 + k;
            }
        }
        if (takesPart(p, {M::TopLeft, M::Top, M::TopRight})) {
            if (auto v = firstMatch(fy - minY, fy + fh * 0.5f - minY - 12, fy + fh - minY - 25)) {
                j = *v;
                topAt = minY + 12 + j;
            }
        }
        if (p == M::None) {
            if (auto v = firstMatch(fy - midY + 12, fy + fh * 0.5f - midY, fy + fh - midY - 12)) {
                j = *v;
                middleAt = midY + j;
            }
        }
        if (takesPart(p, {M::BottomRight, M::Bottom, M::BottomLeft})) {
            if (auto v = firstMatch(fy - maxY + 25, fy + fh * 0.5f - maxY + 12, fy + fh - maxY)) {
                j = *v;
                bottomAt = maxY - 12 + j;
            }
        }
    }
    placeVertical(*leftGuideLine, leftAt);
    placeVertical(*centerGuideLine, centerAt);
    placeVertical(*rightGuideLine, rightAt);
    placeHorizontal(*topGuideLine, topAt);
    placeHorizontal(*middleGuideLine, middleAt);
    placeHorizontal(*bottomGuideLine, bottomAt);
    return {k, j};
}

void AlignmentGuideManager::placeVertical(ui::ImageView& line, std::optional<float> x) {
    auto page = currentPage(mainViewController);
    if (!x || !page || !page->pageView || !mainViewController) {
        line.setHidden(true);
        return;
    }
    ui::Rect r =
        page->pageView->convertRectTo({*x, 0, 1, page->canvasSize.height}, mainViewController->rootView());
    // The conversion can scale the rect with the page view, so the thickness is set back to one
    // point; the length keeps the converted canvas height.
    r.size.width = 1;
    line.setFrame(r);
    line.setHidden(false);
}

void AlignmentGuideManager::placeHorizontal(ui::ImageView& line, std::optional<float> y) {
    auto page = currentPage(mainViewController);
    if (!y || !page || !page->pageView || !mainViewController) {
        line.setHidden(true);
        return;
    }
    ui::Rect r =
        page->pageView->convertRectTo({0, *y, page->canvasSize.width, 1}, mainViewController->rootView());
    r.size.height = 1;
    line.setFrame(r);
    line.setHidden(false);
}

}  // namespace wm
