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
    pictureArea_ = std::make_shared<ui::ImageView>(ui::Image::named(picture_));
    elementView->addSubview(pictureArea_);
    resize();
}

void FixedPictureElement::destroyView() { takeAwayPiece(pictureArea_); }

void FixedPictureElement::resize() {
    Element::resize();
    framePiece(pictureArea_, BoxPieces::contentRect(*this));
}

void FixedPictureElement::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::linkRow(*this));
}

std::shared_ptr<Element> FixedPictureElement::copyWithZone() const {
    auto copy = makeOfSameClass();
    copy->name = name;
    copy->mainViewController = mainViewController;
    copy->page = page;
    copy->position = position;
    copy->size = size;
    copy->isLocked = isLocked;
    copy->linkPage = linkPage;
    return copy;
}

}  // namespace wm
