/*
 * Combines a BoxPieces box with an arrow picture and a text label. dropdownLabel also serves as
 * the sign that the view is built: without it destroyView does nothing and resize updates only the
 * base, so constructView makes it before the closing resize.
 */
#include "elements/basic/DropdownElem.h"

#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "platform/views/Label.h"

namespace wm {

DropdownElem::DropdownElem() {
    fontSize = 16;
    size = {128, 26};
    text = "Select";
}

void DropdownElem::constructView() {
    beginConstructView(dropdownLabel);
    if (!beginElementBuild(*this)) return;
    box.build("whitebackground.png");
    dropdownArrow = std::make_shared<TintedUIImageView>(ui::Image::named("obj_dropdown_arrow.png"));
    dropdownLabel = makeElementLabel(ui::TextAlignment::Left);
    // The order sets the depth: the arrow covers the area, the outline covers the arrow, and the
    // label is in front.
    box.addAreaTo(*elementView);
    elementView->addSubview(dropdownArrow);
    box.addLinesTo(*elementView);
    elementView->addSubview(dropdownLabel);
    resize();
}

void DropdownElem::destroyView() {
    if (!dropdownLabel) return;
    dropdownLabel->removeFromSuperview();
    dropdownLabel.reset();
    box.destroy();
    if (dropdownArrow) dropdownArrow->removeFromSuperview();
    dropdownArrow.reset();
}

void DropdownElem::resize() {
    Element::resize();
    if (!dropdownLabel) return;
    const float w = size.width;
    const float h = size.height;
    box.layout(*this);
    // With w = 128 and no drag the arrow runs from x = 115 to 140, which is the box's right edge
    // at 12 + 128.
    if (dropdownArrow) dropdownArrow->setFrame({w - 13 + tr.x, tr.y + 12, 25, h + br.y - tl.y});
    // The label keeps the element's height while a marker is dragged.
    dropdownLabel->setFrame({tl.x + 17, tl.y + 12, w + br.x - tl.x - 38, h});
    styleElementLabel(*dropdownLabel, *this);
    box.colour(*this);
}

void DropdownElem::setupPopoverView(ElementPropertiesViewController& popover) {
    ElementRows::addBoxRows(*this, popover, "Select Text", &fontTextField, true);
}

}  // namespace wm
