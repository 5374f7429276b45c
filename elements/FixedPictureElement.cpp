/*
 * Shows one picture as the whole face of an element. constructView loads the first name and ends
 * in resize, which frames the picture and then lets switchImage put in the one activeTabIndex
 * names.
 */
#include "elements/FixedPictureElement.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/ImageView.h"

namespace wm {

void FixedPictureElement::constructView() {
    beginConstructView(pictureArea_);
    if (!beginElementBuild(*this)) return;
    // front() needs a name to return, so a class must hand over at least one picture.
    pictureArea_ = std::make_shared<ui::ImageView>(ui::Image::named(pictures_.front()));
    elementView->addSubview(pictureArea_);
    resize();
}

void FixedPictureElement::destroyView() { takeAwayPiece(pictureArea_); }

void FixedPictureElement::resize() {
    Element::resize();
    framePiece(pictureArea_, BoxPieces::contentRect(*this));
    switchImage();
}

void FixedPictureElement::switchImage() {
    if (!pictureArea_ || !choosesByIndex()) return;
    // The sign is tested before the cast, as a negative index would become a huge unsigned one.
    // With three pictures 0 to 2 pass, while -1 and 3 keep the picture shown.
    if (activeTabIndex < 0 || static_cast<std::size_t>(activeTabIndex) >= pictures_.size()) return;
    pictureArea_->setImage(ui::Image::named(pictures_[static_cast<std::size_t>(activeTabIndex)]));
}

void FixedPictureElement::setupPopoverView(ElementPropertiesViewController& popover) {
    addOwnRows(popover);
    popover.rowViews.push_back(ElementRows::linkRow(*this));
}

}  // namespace wm
