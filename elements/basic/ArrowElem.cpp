/*
 * Builds an arrow from a line picture and two head pictures, and keeps it in step with the stored
 * angle and size. The heads sit in a container of their own, so that one turn carries both. Every
 * change, whether from a marker drag or a popover button, alters the fields first and then calls
 * resize, which hides or shows the heads, lays the pieces out upright and turns them.
 * activeTabIndex picks the row in each layout table, so it is checked before any table is read.
 */
#include "elements/basic/ArrowElem.h"

#include <numbers>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/ProportionalDrag.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/views/ImageView.h"

namespace wm {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHeadWidth = 48;
constexpr float kHeadHeight = 35;

// The guard for the four-row tables below; an index that fails it must not reach them.
bool isAngle(std::int32_t index) { return index >= 0 && index <= 3; }

// How the pieces of one angle turn: the line about its centre, the head container about its
// anchor point.
struct AngleTurns {
    float line;
    ui::Point anchor;
    float container;
};
// One row per angle, in radians, in the order of activeTabIndex. The rising line is framed as a
// tall strip and turned by +45 degrees, while its container is framed lying flat and turned by -45
// degrees, so both end up along the same diagonal.
constexpr AngleTurns kTurns[] = {
    {0, {0, 0}, 0},
    {kPi / 4, {0.5f, 0.5f}, -kPi / 4},
    {-kPi / 4, {0.5f, 0}, kPi / 4},
    {-kPi, {0, 0}, kPi / 2},
};

// Does nothing for a zero turn, so it cannot bring a turned piece back upright; resize resets the
// pieces first.
void setTurn(ui::View* piece, float turn) {
    if (piece && turn != 0) piece->setTransform(ui::AffineTransform::rotation(turn));
}

}  // namespace

ArrowElem::ArrowElem() {
    size = {150, 50};
    isOn = true;
    isRotated = true;
}

void ArrowElem::constructView() {
    beginConstructView(arrowHeadView);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr head = ui::Image::named("obj_arrow_head.png");
    arrowLineView = std::make_shared<ui::ImageView>(ui::Image::named("obj_straight_arrow.png"));
    arrowLeft = std::make_shared<ui::ImageView>(head);
    arrowRight = std::make_shared<ui::ImageView>(head);
    // The line goes in before the container, so the heads are drawn over it.
    elementView->addSubview(arrowLineView);
    // A first frame only: the resize at the end replaces it, except when the stored index is none
    // of the four angles.
    arrowHeadView = std::make_shared<ui::View>(ui::Rect{position.x, position.y, size.width, size.height});
    arrowHeadView->addSubview(arrowLeft);
    arrowHeadView->addSubview(arrowRight);
    elementView->addSubview(arrowHeadView);
    resize();
}

void ArrowElem::destroyView() {
    // The container stands for the whole set: without it nothing has been built. The heads leave
    // the container before it goes itself.
    if (!arrowHeadView) return;
    takeAwayPiece(arrowLineView);
    takeAwayPiece(arrowLeft);
    takeAwayPiece(arrowRight);
    takeAwayPiece(arrowHeadView);
}

void ArrowElem::resize() {
    Element::resize();
    if (arrowLeft) arrowLeft->setHidden(!isOn);
    if (arrowRight) arrowRight->setHidden(!isRotated);
    // With an unknown angle the heads still follow their flags, but frames, turns and markers stay
    // as they are.
    if (!isAngle(activeTabIndex)) return;
    const AngleTurns& turns = kTurns[activeTabIndex];
    // Framed upright, then turned: a frame set under a turn would describe the turned box.
    if (arrowHeadView) arrowHeadView->layer()->setAnchorPoint(turns.anchor);
    // The pieces keep their turn from the previous resize, and a horizontal arrow's zero turns
    // would not clear it. This reset does.
    for (ui::View* piece : {static_cast<ui::View*>(arrowLeft.get()), static_cast<ui::View*>(arrowRight.get()),
                            static_cast<ui::View*>(arrowLineView.get()), arrowHeadView.get()})
        if (piece) piece->setTransform(ui::AffineTransform::identity());
    layOutPieces();
    // A new angle moves the ends to other markers, so a selected arrow has its markers chosen
    // again here.
    if (isSelected && !isLocked) showOnlyEndMarkers();
    setTurn(arrowLineView.get(), turns.line);
    setTurn(arrowHeadView.get(), turns.container);
    // Both heads use the same picture and turn opposite ways to point outwards. These turns are
    // within the container, so they are the same for all four angles.
    setTurn(arrowLeft.get(), kPi / 2);
    setTurn(arrowRight.get(), -kPi / 2);
}

// The line in the element view, the container over it, the heads at the container's two ends;
// with no snap the heads' centres lie on the line's middle.
void ArrowElem::layOutPieces() {
    const float w = size.width, h = size.height;
    struct Frames {
        ui::Rect line, container;
    };
    // With all offsets zero, a 150 by 50 horizontal arrow has its line at (12, 39), 150 by 10, and
    // its container at (0, 33), 175 by 35. The rising and falling lines are tall strips that take
    // their length from the width. The vertical container is laid flat with its length from the
    // height, and its quarter turn about the top left corner stands it up.
    const Frames frames[] = {
        {{tl.x + 12, tl.y + h / 2 + 14, w + tr.x - tl.x, 10}, {tl.x, tl.y + h / 2 + 8, w + 25 + r.x, 35}},
        {{tl.x + 12 + w / 2, tl.y + 22, 10, w + br.y - tr.y},
         {bl.x + 25, tl.y + w / 2 + 8, h + 25 + tr.x, 35}},
        {{tl.x + 12 + w / 2, tl.y + 12, 10, w + br.y - tr.y},
         {tl.x + 25, tl.y + w / 2 + 8, h + 25 + r.x, 35}},
        {{tl.x + w / 2 + 7, tl.y + 12, 10, h + br.y - tr.y},
         {tl.x + w / 2 + 18, tl.y + 12, h + 25 + r.x, 35}},
    };
    // Relies on resize having checked the index.
    const Frames& f = frames[activeTabIndex];
    framePiece(arrowLineView, f.line);
    framePiece(arrowHeadView, f.container);
    // The heads follow the container as it now is.
    const ui::Rect box = arrowHeadView ? arrowHeadView->frame() : f.container;
    // The second head is placed from the container's width, so it moves out as the arrow grows
    // while the first stays at the start.
    const float cw = box.size.width, middle = box.size.height / 2;
    struct Heads {
        ui::Point first, second;
    };
    // Continuing the 150 by 50 example, the middle is 17.5, so the first head's top is at -6.5 and
    // its centre at 11 in the container. That is 44 in the element view, the same as the line's
    // centre at 39 + 5.
    const Heads heads[] = {
        {{br.x, middle - 24 + br.y}, {cw - 49 + tl.x, middle - 24 + tl.y}},
        {{tr.x - 12, middle - 35 + tr.y}, {cw - 51 + bl.x, middle - 33 + bl.y}},
        {{tl.x - 12, middle - 19 + tl.y}, {cw - 51 + br.x, middle - 21 + br.y}},
        {{tl.x - 14, middle - 29 + tl.y}, {cw - 60 + tl.x, middle - 31 + tl.y}},
    };
    const Heads& at = heads[activeTabIndex];
    framePiece(arrowLeft, {at.first.x, at.first.y, kHeadWidth, kHeadHeight});
    framePiece(arrowRight, {at.second.x, at.second.y, kHeadWidth, kHeadHeight});
}

void ArrowElem::doActiveIndex(std::int32_t index) {
    // The length runs along the angle still stored; an angle a file made up counts as horizontal.
    const bool lengthIsHeight = activeTabIndex == 2 || activeTabIndex == 3;
    // From horizontal at 150 by 50 to vertical, the length is the width, 150, and the size becomes
    // 48 by 150. Were the new angle stored first, the height of 50 would be taken for the length.
    const float length = lengthIsHeight ? size.height : size.width;
    switch (index) {
        case 0:
            size = {length, kThicknessBox};
            break;
        case 1:
        case 2:
            size = {length, length};
            break;
        case 3:
            size = {kThicknessBox, length};
            break;
        default:
            break;
    }
}

// The default covers horizontal and any unknown index, in line with doActiveIndex.
bool ArrowElem::isEndMarker(ResizeMarker marker) const {
    using M = ResizeMarker;
    switch (activeTabIndex) {
        case 1:
            return marker == M::TopRight || marker == M::BottomLeft;
        case 2:
            return marker == M::TopLeft || marker == M::BottomRight;
        case 3:
            return marker == M::Top || marker == M::Bottom;
        default:
            return marker == M::Right || marker == M::Left;
    }
}

bool ArrowElem::canResizeWithMarker(ResizeMarker marker) const {
    // The lock is tested before the group, so a locked member refuses every marker too.
    if (isLocked || marker == ResizeMarker::None) return false;
    // A group scales its members on both axes, so a member arrow takes every marker.
    if (group.lock()) return true;
    return isEndMarker(marker);
}

void ArrowElem::setResizeFrameDisplay() {
    Element::setResizeFrameDisplay();
    if (!isSelected) return;
    // Every marker is hidden first, so a locked arrow that is selected shows none; an unlocked one
    // gets its two ends back.
    for (const auto& marker : resizerMarkerViews) marker->setHidden(true);
    if (!isLocked) showOnlyEndMarkers();
}

void ArrowElem::showOnlyEndMarkers() {
    for (std::size_t i = 0; i < resizerMarkerViews.size(); ++i) {
        const auto& marker = resizerMarkerViews[i];
        // A marker's place in resizerMarkerViews doubles as its ResizeMarker number, so the order
        // of that list matters.
        const bool end = isEndMarker(resizeMarkerFromInt(static_cast<std::int32_t>(i)));
        marker->setHidden(!end);
        if (end && elementView) elementView->bringSubviewToFront(marker.get());
    }
}

void ArrowElem::resizeWithMarker(ResizeMarker marker, ui::Point d) {
    if (group.lock()) {
        Element::resizeWithMarker(marker, d);
        return;
    }
    // A side of no length has no ratio to keep.
    if (!(size.width > 0) || !(size.height > 0)) {
        size.width = atLeastMinimumSide(size.width);
        size.height = atLeastMinimumSide(size.height);
    }
    const float ratio = size.width / size.height;
    // Settles the corners and gives no change for the edges, which the switch fills in with one
    // side each. At 100 by 50, dragging TopRight up by 10 moves the top up by 10 and makes the
    // size 120 by 60, so the ratio stays 2.
    MarkerChange change = proportionalCornerChange(marker, d, ratio);
    switch (marker) {
        case ResizeMarker::Top:
            change = {0, d.y, 0, -d.y};
            break;
        case ResizeMarker::Right:
            change = {0, 0, d.x, 0};
            break;
        case ResizeMarker::Bottom:
            change = {0, 0, 0, d.y};
            break;
        case ResizeMarker::Left:
            change = {d.x, 0, -d.x, 0};
            break;
        default:
            break;
    }
    position.x += change.dx;
    position.y += change.dy;
    // The position change stands even where the size stops at its minimum.
    size.width = atLeastMinimumSide(size.width + change.dw);
    size.height = atLeastMinimumSide(size.height + change.dh);
    resize();
}

void ArrowElem::setupPopoverView(ElementPropertiesViewController& popover) {
    // Remembered for angleButtonClick, which updates the popover's size fields if it is still
    // there.
    if (auto self = popover.weak_from_this().lock())
        popCont = std::static_pointer_cast<ElementPropertiesViewController>(self);
    const std::weak_ptr<Element> weak = weak_from_this();
    // The pictures stand in the order of the angles, 0 to 3.
    popover.rowViews.push_back(
        PropertyRow::pictureButtonsRow("Angle:",
                                       {"popover_arrow_horiz.png", "popover_arrow_upwards.png",
                                        "popover_arrow_downwards.png", "popover_arrow_vert.png"},
                                       [weak](int tag) {
                                           if (auto e = weak.lock())
                                               static_cast<ArrowElem&>(*e).angleButtonClick(tag);
                                       },
                                       {.captionWidth = 60, .pitch = 50}));
    popover.rowViews.push_back(PropertyRow::pictureButtonsRow(
        "Arrows:", {"popover_arrow_lefthead.png", "popover_arrow_righthead.png"},
        [weak](int tag) {
            if (auto e = weak.lock()) static_cast<ArrowElem&>(*e).headButtonClick(tag);
        },
        {.captionWidth = 65, .pitch = 50}));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
}

void ArrowElem::angleButtonClick(int tag) {
    if (!isAngle(tag)) return;
    auto self = shared_from_this();  // kept while the entries are made
    HistoryManager* undo = history();
    // Before and after, so that undo brings the earlier angle back.
    if (undo) undo->logActiveIndexAction(self, activeTabIndex);
    // The size must be worked out before the angle is stored, because doActiveIndex reads the old
    // one. The popover and the second entry come after both, so they see the finished state.
    doActiveIndex(tag);
    activeTabIndex = tag;
    if (auto popover = popCont.lock()) popover->showSizeFieldsFor(*this);
    ElementRows::showSizeInPopover(*this);
    if (undo) undo->logActiveIndexAction(self, activeTabIndex);
    resize();
}

void ArrowElem::headButtonClick(int tag) {
    auto self = shared_from_this();
    HistoryManager* undo = history();
    // The two flags are independent, so both heads may be off, leaving a plain line. Any other tag
    // changes and logs nothing.
    if (tag == 0) {
        isOn = !isOn;
        if (undo) undo->logOnOffAction(self, isOn);
    } else if (tag == 1) {
        isRotated = !isRotated;
        if (undo) undo->logRotateAction(self, isRotated);
    }
    resize();
}

// The placement fields carry the size but not the angle or the heads. Without the angle, a copy of
// a 48 by 150 vertical arrow would have the tall size alone.
void ArrowElem::copyExtraFieldsTo(Element& copy) const {
    copy.isRotated = isRotated;
    copy.activeTabIndex = activeTabIndex;
    copy.isOn = isOn;
}

}  // namespace wm
