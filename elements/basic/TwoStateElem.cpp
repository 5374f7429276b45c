/*
 * Draws a picture for an on or off state with a label beside it. The Look passed in supplies both
 * pictures, the title and the placeholder, and isOn picks the picture. constructView creates the
 * two views and resize places them; switchChanged swaps the picture without a new layout.
 */
#include "elements/basic/TwoStateElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Switch.h"

namespace wm {

TwoStateElem::TwoStateElem(const Look& look) : look_(look) {
    fontSize = 16;
    size = {130, 26};
    text = look.title;
    isOn = true;
}

ui::ImagePtr TwoStateElem::statePicture() const {
    return ui::Image::named(isOn ? look_.onPicture : look_.offPicture);
}

void TwoStateElem::constructView() {
    beginConstructView(controlLabel);
    if (!beginElementBuild(*this)) return;
    controlPicture = std::make_shared<ui::ImageView>(statePicture());
    controlLabel = makeElementLabel(ui::TextAlignment::Left);
    elementView->addSubview(controlPicture);
    elementView->addSubview(controlLabel);
    resize();
}

void TwoStateElem::destroyView() {
    if (!controlLabel) return;
    takeAwayPiece(controlLabel);
    takeAwayPiece(controlPicture);
}

void TwoStateElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    // The picture stays 20 points square and is centred on the height: with h = 26 and tl at zero,
    // y = 12 + 13 - 10 = 15.
    framePiece(controlPicture, {tl.x + 12 + w / 130, tl.y + 12 + h / 2 - 10, 20, 20});
    if (!controlLabel) return;
    // The label's width scales with the element, 90 at width 130 and 180 at 260, while its left
    // edge stays at 47.
    controlLabel->setFrame({tl.x + 47, tl.y + 14, (w / 130) * 90, h});
    styleElementLabel(*controlLabel, *this);
}

void TwoStateElem::switchChanged(ui::Switch& control) {
    // isOn must change first, because statePicture reads it.
    isOn = control.isOn();
    if (controlPicture) controlPicture->setImage(statePicture());
}

void TwoStateElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textRow(*this, look_.placeholder));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(
        ElementRows::switchRow(*this, "Selected:", 100, isOn, &TwoStateElem::switchChanged));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, false, false);
}

// The copy's constructView reads this flag to pick its picture.
void TwoStateElem::copyExtraFieldsTo(Element& copy) const { copy.isOn = isOn; }

}  // namespace wm
