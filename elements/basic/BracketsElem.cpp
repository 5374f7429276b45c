/*
 * Shows a bracket picture that a switch in the popover turns by half a circle. The switch sets
 * isRotated, and resize turns the picture to match, so the flag alone decides which way it faces.
 */
#include "elements/basic/BracketsElem.h"

#include <numbers>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PropertyRow.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/graphics/Image.h"
#include "platform/views/ImageView.h"
#include "platform/views/Switch.h"

namespace wm {

BracketsElem::BracketsElem() : ElementClassOf(Pictures{"obj_bracket.png"}) { size = {53, 257}; }

// The turn is set before the frame: a half turn keeps the frame's extent, so the flipped picture
// fills the same rectangle.
void BracketsElem::resize() {
    // The upright case sets the identity explicitly, since the picture would otherwise stay
    // flipped after the switch goes off.
    if (pictureArea_)
        pictureArea_->setTransform(isRotated ? ui::AffineTransform::rotation(-std::numbers::pi_v<float>)
                                             : ui::AffineTransform::identity());
    FixedPictureElement::resize();
}

void BracketsElem::addOwnRows(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(
        PropertyRow::switchRow("Flip:", 100, 110, isRotated, [weak = weak_from_this()](ui::Switch& s) {
            // The cast of an expired element gives null, so a late switch event is dropped.
            if (auto self = std::static_pointer_cast<BracketsElem>(weak.lock())) self->switchChanged(s);
        }));
}

void BracketsElem::switchChanged(ui::Switch& control) {
    auto self = shared_from_this();
    // Stored first, because both the undo entry and resize read the new value.
    isRotated = control.isOn();
    if (HistoryManager* undo = history()) undo->logRotateAction(self, isRotated);
    resize();
}

}  // namespace wm
