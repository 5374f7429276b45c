/*
 * Builds a box and one text label inside the element's view, and lays out and colours both in
 * resize. The area goes in first, then the border lines, then the label, so the text lies on top.
 */
#include "elements/BoxLabelElement.h"

#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "platform/views/Label.h"

namespace wm {

void BoxLabelElement::constructView() {
    beginConstructView(label());
    if (!beginElementBuild(*this)) return;
    box.build(style_.background);
    label() = makeElementLabel(style_.alignment);
    box.addAreaTo(*elementView);
    box.addLinesTo(*elementView);
    elementView->addSubview(label());
    resize();
}

void BoxLabelElement::destroyView() {
    if (!label()) return;
    label()->removeFromSuperview();
    label().reset();
    box.destroy();
}

void BoxLabelElement::resize() {
    Element::resize();
    if (!label()) return;
    box.layout(*this);
    // The 17 is the area's 12 plus the 5-point inset; the width loses 10 so that 5 points stay
    // free at the right too.
    label()->setFrame({tl.x + 17, tl.y + 12, size.width + br.x - tl.x - 10, size.height + br.y - tl.y});
    styleElementLabel(*label(), *this);
    box.colour(*this);
}

void BoxLabelElement::setupPopoverView(ElementPropertiesViewController& popover) {
    ElementRows::addBoxRows(*this, popover, style_.placeholder, &fontTextField, true);
}

}  // namespace wm
