/*
 * Draws a straight rule as one stretched, tinted picture and keeps its box, thickness and
 * direction in step. The edit handlers follow one path: take the tint layer off with
 * startResizing(), change the values, refresh the popover's size fields, lay out again with
 * resize() and let endResizing() put the layer back. Because resize() draws from thickness and not
 * from the cross size, a handler that changes the thickness also writes it to the box through
 * setCrossSize().
 */
#include "elements/basic/LineElem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "canvas/TypedNumber.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/base/Format.h"
#include "platform/storage/Decoder.h"
#include "platform/views/ImageView.h"
#include "platform/views/Slider.h"
#include "platform/views/Switch.h"
#include "platform/views/TextField.h"

namespace wm {

namespace {

// Rounded for display only: a thickness of 7.6 shows as "8" while the element keeps 7.6.
std::string shownNumber(float v) { return ui::stringWithFormat("%0.0f", v); }

}  // namespace

LineElem::LineElem() {
    thickness = 3;
    // The height is taken from thickness, so box and drawn rule agree from the start: 600 by 3.
    size = {600, thickness};
}

void LineElem::constructView() {
    beginConstructView(lineLine);
    if (!beginElementBuild(*this)) return;
    lineLine = std::make_shared<TintedUIImageView>(ui::Image::named("horizontal.png"));
    elementView->addSubview(lineLine);
    resize();
}

void LineElem::destroyView() { takeAwayPiece(lineLine); }

void LineElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    // Hangs from the content's top-left corner, thickness points thick whatever the cross size.
    if (isRotated)
        framePiece(lineLine, {tl.x + 12, tl.y + 12, thickness, h + br.y - tr.y});
    else
        framePiece(lineLine, {tl.x + 12, tl.y + 12, w + tr.x - tl.x, thickness});
    // This only unhides the two ends; hiding the other markers is left to showOnlyEndMarkers().
    if (isSelected && !isLocked) {
        for (std::size_t i = 0; i < resizerMarkerViews.size(); ++i)
            if (isEndMarker(resizeMarkerFromInt(static_cast<int>(i))))
                resizerMarkerViews[i]->setHidden(false);
    }
    if (lineLine) lineLine->setOverlayColor(getColorFor(2));
}

void LineElem::startResizing() {
    if (lineLine) lineLine->removeOverlayLayer();
}

void LineElem::endResizing() {
    // With borderColor at 0 or below the layer stays off and the plain picture shows.
    if (lineLine && borderColor > 0) lineLine->addOverlayLayer();
}

// Swaps the sides only, 600 by 3 becoming 3 by 600; the caller sets isRotated itself, or resize()
// would measure the length along the wrong side.
void LineElem::doRotate() { std::swap(size.width, size.height); }

bool LineElem::isEndMarker(ResizeMarker marker) const {
    if (isRotated) return marker == ResizeMarker::Top || marker == ResizeMarker::Bottom;
    return marker == ResizeMarker::Left || marker == ResizeMarker::Right;
}

bool LineElem::canResizeWithMarker(ResizeMarker marker) const {
    // Tested before the group, so a locked member line refuses its markers too.
    if (isLocked || marker == ResizeMarker::None) return false;
    // A group scales its members on both axes, so a member line takes every marker.
    if (group.lock()) return true;
    return isEndMarker(marker);
}

void LineElem::setResizeFrameDisplay() {
    Element::setResizeFrameDisplay();
    if (isSelected && !isLocked) showOnlyEndMarkers();
}

void LineElem::showOnlyEndMarkers() {
    // A view's index is turned into its marker, so resizerMarkerViews must keep the order of the
    // ResizeMarker integers.
    for (std::size_t i = 0; i < resizerMarkerViews.size(); ++i) {
        const auto& marker = resizerMarkerViews[i];
        const bool end = isEndMarker(resizeMarkerFromInt(static_cast<int>(i)));
        marker->setHidden(!end);
        if (end && elementView) elementView->bringSubviewToFront(marker.get());
    }
}

void LineElem::setupPopoverView(ElementPropertiesViewController& popover) {
    // Kept for switchChanged(), which opens and closes the size fields there; the link is weak, so
    // a popover that has gone is skipped.
    if (auto self = popover.weak_from_this().lock())
        popCont = std::static_pointer_cast<ElementPropertiesViewController>(self);
    popover.rowViews.push_back(
        ElementRows::switchRow(*this, "Vertical:", 103, isRotated, &LineElem::switchChanged));
    // The row's callbacks may outlive the element, so they hold it weakly and then do nothing.
    const std::weak_ptr<Element> weak = weak_from_this();
    auto thicknessRow = PropertyRow::thicknessRow(
        thickness,
        [weak](ui::TextField& f) {
            if (auto e = weak.lock()) static_cast<LineElem&>(*e).textFieldDidEndEditing(f);
        },
        [weak](ui::Slider& s) {
            if (auto e = weak.lock()) static_cast<LineElem&>(*e).thicknessSliderChanged(s);
        });
    sizeTextField = thicknessRow->textField();
    popover.rowViews.push_back(thicknessRow);
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, false, false, true);
}

void LineElem::switchChanged(ui::Switch& control) {
    auto self = shared_from_this();  // kept while the entry is made
    startResizing();
    isRotated = control.isOn();
    // The entry is made with the new isRotated but with the sides not yet swapped.
    if (HistoryManager* undo = history()) undo->logRotateAction(self, isRotated);
    doRotate();
    if (auto popover = popCont.lock()) {
        // Only the length can be typed; a locked line keeps both fields closed.
        const bool open = !isLocked;
        const auto shade = [](ui::TextField& field, bool enabled) {
            field.setEnabled(enabled);
            field.setTextColor(enabled ? ui::Color::black() : ui::Color::lightGray());
        };
        // The length is the width of a horizontal line and the height of a vertical one, so
        // exactly one field opens when unlocked.
        if (popover->widthTextField) shade(*popover->widthTextField, open && !isRotated);
        if (popover->heightTextField) shade(*popover->heightTextField, open && isRotated);
    }
    // Comes after doRotate(), so that the fields show the swapped sides.
    ElementRows::showSizeInPopover(*this);
    resize();
    endResizing();
}

void LineElem::setCrossSize(float crossSize) {
    if (isRotated)
        size.width = crossSize;
    else
        size.height = crossSize;
}

void LineElem::thicknessSliderChanged(ui::Slider& slider) {
    startResizing();
    thickness = slider.value();
    if (auto field = sizeTextField.lock()) field->setText(shownNumber(thickness));
    setCrossSize(thickness);
    ElementRows::showSizeInPopover(*this);
    resize();
    endResizing();
}

void LineElem::textFieldDidEndEditing(ui::TextField& field) {
    startResizing();
    // A field with another tag changes nothing here and only gives up the keyboard.
    if (field.tag == PropertyRow::kNumberTag) {
        // Unbounded above, as typed; a negative thickness would turn the element inside out.
        thickness = std::max(typedNumber(field.text()), 0.0f);
        setCrossSize(thickness);
        // The size fields would otherwise go on showing the old cross size.
        ElementRows::showSizeInPopover(*this);
        resize();
    }
    if (field.isFirstResponder()) field.resignFirstResponder();
    endResizing();
}

void LineElem::initWithCoder(ui::Decoder& decoder) {
    Element::initWithCoder(decoder);
    // The base has to read first, since the fallback below depends on isRotated and size. A
    // horizontal line stored as 600 by 80 gets thickness 50, and one stored as 600 by 0 gets 1.
    if (decoder.containsValueForKey("elementThicknessKey")) return;
    thickness = std::clamp(isRotated ? size.width : size.height, 1.0f, 50.0f);
}

void LineElem::copyExtraFieldsTo(Element& copy) const {
    // resize() draws from these two, so a copy needs both besides its size to look the same.
    copy.isRotated = isRotated;
    copy.thickness = thickness;
}

}  // namespace wm
