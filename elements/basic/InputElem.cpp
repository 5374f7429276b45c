#include "elements/basic/InputElem.h"

#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "platform/views/Label.h"

namespace wm {

InputElem::InputElem() {
    fontSize = 16;
    size = {100, 26};
    text = "Input";
}

void InputElem::constructView() {
    beginConstructView(inputLabel);
    if (!beginElementBuild(*this)) return;
    box.build("whitebackground.png");
    inputLabel = makeElementLabel(ui::TextAlignment::Left);
    box.addAreaTo(*elementView);
    box.addLinesTo(*elementView);
    elementView->addSubview(inputLabel);
    resize();
}

void InputElem::destroyView() {
    if (!inputLabel) return;
    inputLabel->removeFromSuperview();
    inputLabel.reset();
    box.destroy();
}

void InputElem::resize() {
    Element::resize();
    if (!inputLabel) return;
    box.layout(*this);
    inputLabel->setFrame({tl.x + 17, tl.y + 12, size.width + br.x - tl.x - 10, size.height + br.y - tl.y});
    styleElementLabel(*inputLabel, *this);
    box.colour(*this);
}

void InputElem::setupPopoverView(ElementPropertiesViewController& popover) {
    ElementRows::addBoxRows(*this, popover, "Input Text", &fontTextField, true);
}

}  // namespace wm
