/*
 * Draws a track in two halves with a knob at the middle, lying or standing, which outside a group
 * can be dragged along its length alone. Two things must change together: isRotated picks the
 * branch in resize() and the markers on offer, while doRotate() swaps the sides. switchChanged()
 * sets the flag, logs it, turns the sides and lays out, in that order. Both
 * setResizeFrameDisplay() and resize() correct the base's markers through showLengthMarkers().
 */
#include "elements/ios/SliderElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/Switch.h"

#include <utility>

namespace wm {

SliderElem::SliderElem() {
    size = {100, 25};
    isRotated = false;
}

void SliderElem::constructView() {
    beginConstructView(sliderArea);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    sliderArea = std::make_shared<ui::ImageView>(ui::Image::named("whitebackground.png"));
    sliderDarkArea = std::make_shared<TintedUIImageView>(ui::Image::named("grey_ccc.png"));
    sliderTopLine = std::make_shared<TintedUIImageView>(horizontal);
    sliderRightLine = std::make_shared<TintedUIImageView>(vertical);
    sliderBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    sliderLeftLine = std::make_shared<TintedUIImageView>(vertical);
    sliderKnob = std::make_shared<ui::ImageView>(ui::Image::named("obj_slider_knob.png"));
    // The knob goes in last so that it covers the seam between the halves and the lines.
    for (const auto& piece : std::initializer_list<std::shared_ptr<ui::View>>{
             sliderArea, sliderDarkArea, sliderTopLine, sliderRightLine, sliderBottomLine, sliderLeftLine,
             sliderKnob})
        elementView->addSubview(piece);
    resize();
}

void SliderElem::destroyView() {
    if (!sliderArea) return;
    takeAwayPiece(sliderArea);
    takeAwayPiece(sliderDarkArea);
    takeAwayPiece(sliderTopLine);
    takeAwayPiece(sliderRightLine);
    takeAwayPiece(sliderBottomLine);
    takeAwayPiece(sliderLeftLine);
    takeAwayPiece(sliderKnob);
}

void SliderElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    const float cx = tl.x + 12, cy = tl.y + 12;
    // The track is 0.4 of the thickness, 7.5 points in from the content's edge.
    if (!isRotated) {
        // At 100 by 25 and at rest, the track is 10 high, from 19.5 to 29.5, with the dark half
        // from 12 to 62 and the white one from 62 to 112. The bottom line starts at 12 + 7.5 + 10
        // - 3 = 26.5, so its 3 points end flush with the track. The knob runs from 50 to 75,
        // across the seam.
        framePiece(sliderDarkArea, {cx, tl.y + 19.5f, 0.5f * w + br.x - tl.x, 0.4f * h + br.y - tl.y});
        framePiece(sliderArea, {cx + 0.5f * w, tl.y + 19.5f, 0.5f * w + br.x - tl.x, 0.4f * h + br.y - tl.y});
        framePiece(sliderTopLine, {cx, tl.y + 19.5f, w + tr.x - tl.x, 3});
        framePiece(sliderRightLine, {w + 12 + tr.x, tr.y + 19.5f, 3, 0.4f * h + br.y - tl.y});
        framePiece(sliderBottomLine, {bl.x + 12, bl.y + 12 + 7.5f + 0.4f * h - 3, w + br.x - tl.x, 3});
        framePiece(sliderLeftLine, {cx, tl.y + 19.5f, 3, 0.4f * h + bl.y - tl.y});
        framePiece(sliderKnob, {0.5f * w + tr.x, cy, 25, h / 25 * 25 + br.y - tl.y});
    } else {
        // Standing, the lines keep their part in the track, not the side they are named for:
        // sliderTopLine runs down the left, sliderBottomLine down the right, sliderLeftLine closes
        // the top and sliderRightLine the bottom. The dark half is the upper one.
        framePiece(sliderDarkArea, {tl.x + 19.5f, cy, 0.4f * w + br.x - tl.x, 0.5f * h + br.y - tl.y});
        framePiece(sliderArea, {tl.x + 19.5f, cy + 0.5f * h, 0.4f * w + br.x - tl.x, 0.5f * h + br.y - tl.y});
        framePiece(sliderTopLine, {tl.x + 19.5f, cy, 3, h + br.y - tr.y});
        framePiece(sliderRightLine, {tr.x + 19.5f, h + 12 + tr.y, 0.4f * w + br.x - bl.x, 3});
        framePiece(sliderBottomLine, {bl.x + 12 + 7.5f + 0.4f * w - 3, bl.y + 12, 3, h + br.y - tr.y});
        framePiece(sliderLeftLine, {tl.x + 19.5f, cy, 0.4f * w + tr.x - tl.x, 3});
        framePiece(sliderKnob, {cx, 0.5f * h + tr.y, w / 25 * 25 + br.x - tl.x, 25});
    }
    // The base shows all four middle markers on a large element and hides them on a small one.
    if (isSelected && !isLocked) showLengthMarkers(false);
    if (sliderDarkArea) sliderDarkArea->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    for (const auto& line : lines())
        if (line) line->setOverlayColor(border);
}

// The answer follows isRotated, so the flag must be current before markers are shown or tested.
bool SliderElem::isLengthMarker(ResizeMarker marker) const {
    if (isRotated) return marker == ResizeMarker::Top || marker == ResizeMarker::Bottom;
    return marker == ResizeMarker::Right || marker == ResizeMarker::Left;
}

void SliderElem::showLengthMarkers(bool allMarkers) {
    for (std::size_t i = 0; i < resizerMarkerViews.size(); ++i) {
        // The place in resizerMarkerViews serves as the marker's number, so the order of that list
        // must match resizeMarkerFromInt().
        const ResizeMarker which = resizeMarkerFromInt(static_cast<std::int32_t>(i));
        // The layout leaves the corners as the marker display set them.
        if (!allMarkers && isCornerMarker(which)) continue;
        const auto& marker = resizerMarkerViews[i];
        const bool shown = isLengthMarker(which);
        // With allMarkers set the corners get here too and are hidden, as isLengthMarker() is
        // false for them.
        marker->setHidden(!shown);
        if (shown && allMarkers && elementView) elementView->bringSubviewToFront(marker.get());
    }
}

void SliderElem::startResizing() {
    if (sliderDarkArea) sliderDarkArea->removeOverlayLayer();
    for (const auto& line : lines())
        if (line) line->removeOverlayLayer();
}

void SliderElem::endResizing() {
    if (sliderDarkArea && bgColor > 0) sliderDarkArea->addOverlayLayer();
    if (borderColor < 1) return;
    for (const auto& line : lines())
        if (line) line->addOverlayLayer();
}

// Swaps without looking at isRotated: 100 by 25 becomes 25 by 100, and a second call undoes the
// first. The caller sets the flag and lays out afterwards.
void SliderElem::doRotate() { std::swap(size.width, size.height); }

bool SliderElem::canResizeWithMarker(ResizeMarker marker) const {
    if (isLocked || marker == ResizeMarker::None) return false;
    // Membership in a group is tested before the length rule, so there the thickness can change as
    // well; a lock overrules both.
    if (group.lock()) return true;
    return isLengthMarker(marker);
}

void SliderElem::setResizeFrameDisplay() {
    // The base display runs first, because showLengthMarkers() then corrects what it has set.
    Element::setResizeFrameDisplay();
    if (!isSelected || isLocked) return;
    showLengthMarkers(true);
}

void SliderElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(PropertyRow::switchRow("Vertical:", 100, 110, isRotated,
                                                      ElementRows::bind(*this, &SliderElem::switchChanged)));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, false, true, true);
}

void SliderElem::switchChanged(ui::Switch& control) {
    // A switch that already shows the orientation would swap the sides of an unturned slider.
    if (control.isOn() == isRotated) return;
    isRotated = control.isOn();
    // Logged with the new flag while size still holds the old sides; without a history the turn
    // goes on unlogged.
    if (HistoryManager* undo = history()) undo->logRotateAction(shared_from_this(), isRotated);
    doRotate();
    // The turn swapped the sides under the popover's fields.
    ElementRows::showSizeInPopover(*this);
    resize();
}

// The flag goes alone: a doRotate() here would swap the copy's sides.
void SliderElem::copyExtraFieldsTo(Element& copy) const { copy.isRotated = isRotated; }

}  // namespace wm
