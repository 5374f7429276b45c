/*
 * Leaves the drawing of the area and outline to a BoxPieces member. constructView builds and
 * attaches the pieces before its closing resize, which places and colours them; while the box is
 * not built, resize updates only the base.
 */
#include "elements/basic/ContainerElem.h"

#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"

namespace wm {

ContainerElem::ContainerElem() { size = {300, 200}; }

void ContainerElem::constructView() {
    beginConstructView(box.area);
    if (!beginElementBuild(*this)) return;
    box.build("whitebackground.png");
    box.addAreaTo(*elementView);
    box.addLinesTo(*elementView);
    resize();
}

void ContainerElem::resize() {
    Element::resize();
    if (!box.built()) return;
    box.layout(*this);
    box.colour(*this);
}

void ContainerElem::setupPopoverView(ElementPropertiesViewController& popover) {
    ElementRows::addBoxRows(*this, popover, "", nullptr, false);
}

}  // namespace wm
