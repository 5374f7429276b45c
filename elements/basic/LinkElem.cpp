/*
 * Draws a text with a 3-point underline from two pieces, a label and a tinted picture, which
 * resize() lays out together. constructView() makes both and gets their first frames from that
 * same method. The tint layer goes in startResizing() and returns in endResizing(), so the two
 * calls belong in pairs.
 */
#include "elements/basic/LinkElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/Label.h"

namespace wm {

LinkElem::LinkElem() {
    size = {100, 30};
    text = "A Link";
    fontSize = 18;
}

void LinkElem::constructView() {
    beginConstructView(linkLabel);
    if (!beginElementBuild(*this)) return;
    linkLine = std::make_shared<TintedUIImageView>(ui::Image::named("horizontal.png"));
    linkLabel = makeElementLabel(ui::TextAlignment::Left);
    elementView->addSubview(linkLine);
    elementView->addSubview(linkLabel);
    resize();
}

void LinkElem::destroyView() {
    takeAwayPiece(linkLabel);
    takeAwayPiece(linkLine);
}

void LinkElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    if (linkLine) {
        // The underline ends level with the label's bottom edge: at a height of 30 the label runs
        // from 12 to 42 and the line from 39 to 42.
        linkLine->setFrame({12, h + 9, w, 3});
        linkLine->setOverlayColor(getColorFor(0).value_or(ui::Color::black()));
    }
    if (!linkLabel) return;
    linkLabel->setFrame({12, 12, w, h});
    styleElementLabel(*linkLabel, *this);
}

void LinkElem::startResizing() {
    if (linkLine) linkLine->removeOverlayLayer();
}

// The text colour is never none, so the underline's layer always comes back.
void LinkElem::endResizing() {
    if (linkLine) linkLine->addOverlayLayer();
}

void LinkElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textRow(*this, "A Link"));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField, 148));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, false, false);
}

}  // namespace wm
