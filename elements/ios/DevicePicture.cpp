/*
 * Shows one device picture that can be turned by a switch and keeps its proportions when dragged.
 * isRotated is the state behind it: switchChanged sets it, doRotate then adapts the picture and
 * the size, and resize lays out the result. Frames and keyboards differ in how their size turns.
 * Outside a group only the corner markers work, so both the marker display and the drag permission
 * are narrowed here.
 */
#include "elements/ios/DevicePicture.h"

#include <utility>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/ProportionalDrag.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/Switch.h"

namespace wm {

// Callers set isRotated first, then call this to bring the picture in line. With no view built it
// does nothing, as constructView picks the current picture itself.
void DevicePicture::changeImage() {
    if (picture_) picture_->setImage(ui::Image::named(currentPicture()));
}

void DevicePicture::constructView() {
    beginConstructView(picture_);
    if (!beginElementBuild(*this)) return;
    picture_ = std::make_shared<ui::ImageView>(ui::Image::named(currentPicture()));
    elementView->addSubview(picture_);
    resize();
}

void DevicePicture::destroyView() { takeAwayPiece(picture_); }

void DevicePicture::resize() {
    Element::resize();
    framePiece(picture_, BoxPieces::contentRect(*this));
    // The base layout may have shown the mid-edge markers of a large element.
    setResizeFrameDisplay();
}

void DevicePicture::setupPopoverView(ElementPropertiesViewController& popover) {
    auto row = PropertyRow::make(PropertyRow::kTextHeight, style_.switchCaption, 100);
    auto control = std::make_shared<ui::Switch>(ui::Rect{kSwitchX, 10, 50, 28});
    control->setOn(isRotated);
    control->addTarget(
        row.get(),
        [weak = weak_from_this()](ui::Control& sender, const ui::Event*) {
            // The cast to Switch holds because this handler is attached to no other control.
            if (auto self = std::static_pointer_cast<DevicePicture>(weak.lock()))
                self->switchChanged(static_cast<ui::Switch&>(sender));
        },
        ui::ControlEventValueChanged);
    row->addSubview(control);
    popover.rowViews.push_back(row);
    popover.rowViews.push_back(ElementRows::linkRow(*this));
}

void DevicePicture::switchChanged(ui::Switch& control) {
    auto self = shared_from_this();  // kept while the entry is made
    isRotated = control.isOn();
    // The entry is made after the flag changes but before doRotate, so the element still has its
    // old size at this moment.
    if (HistoryManager* undo = history()) undo->logRotateAction(self, isRotated);
    doRotate();
    // The turn changed the size under the popover's fields.
    ElementRows::showSizeInPopover(*this);
    resize();
}

// Needs isRotated already set, and must run once per change: for a device frame each call swaps
// the sides, 360 x 675 to 675 x 360, so a second call would undo the first. A keyboard keeps its
// width and takes the height of its new layout: 768 wide with a turned shape of 1024 x 350 gives
// 262.5.
void DevicePicture::doRotate() {
    if (isKeyboard()) {
        const ui::Size s = isRotated ? style_.turnedShape : style_.shape;
        size.height = size.width / s.width * s.height;
    }
    changeImage();
    if (!isKeyboard()) std::swap(size.width, size.height);
    if (elementView) elementView->setFrame(viewFrame());
}

bool DevicePicture::canResizeWithMarker(ResizeMarker marker) const {
    // The lock is tested first, so a locked element refuses every marker even inside a group. An
    // unlocked group member accepts the mid-edge markers as well.
    if (isLocked || marker == ResizeMarker::None) return false;
    if (group.lock()) return true;
    return isCornerMarker(marker);
}

void DevicePicture::setResizeFrameDisplay() {
    Element::setResizeFrameDisplay();
    // The base has already set the markers; an unselected or locked element keeps that result.
    if (!isSelected || isLocked) return;
    for (std::size_t i = 0; i < resizerMarkerViews.size(); ++i) {
        const auto& marker = resizerMarkerViews[i];
        // The index doubles as the marker's enum value, so resizerMarkerViews must stay in the
        // order of ResizeMarker.
        const bool corner = isCornerMarker(resizeMarkerFromInt(static_cast<std::int32_t>(i)));
        marker->setHidden(!corner);
        if (corner && elementView) elementView->bringSubviewToFront(marker.get());
    }
}

void DevicePicture::resizeWithMarker(ResizeMarker marker, ui::Point d) {
    // A member follows its group's stretch.
    if (group.lock()) {
        // The group may stretch one side alone, so no proportions are kept here.
        Element::resizeWithMarker(marker, d);
        return;
    }
    // A side typed or stored as 0 has no proportions to keep: it starts at the minimum.
    if (!(size.width > 0)) size.width = kMinimumDraggedSide;
    if (!(size.height > 0)) size.height = kMinimumDraggedSide;
    // The ratio is taken from the size before the drag; the two checks above keep the height from
    // being zero in this division.
    const MarkerChange change = proportionalCornerChange(marker, d, size.width / size.height);
    position.x += change.dx;
    position.y += change.dy;
    size.width = atLeastMinimumSide(size.width + change.dw);
    size.height = atLeastMinimumSide(size.height + change.dh);
    resize();
}

void DevicePicture::copyExtraFieldsTo(Element& copy) const {
    copy.isRotated = isRotated;
    // The copy must itself be a DevicePicture for this cast. Its picture is chosen again because
    // isRotated has just been set on it.
    static_cast<DevicePicture&>(copy).changeImage();
}

}  // namespace wm
