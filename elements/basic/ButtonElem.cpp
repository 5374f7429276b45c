#include "elements/basic/ButtonElem.h"

#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "platform/views/Label.h"

namespace wm {

ButtonElem::ButtonElem() {
    fontSize = 16;
    size = {80, 26};
    text = "Button";
}

void ButtonElem::constructView() {
    beginConstructView(buttonElemLabel);
    if (!beginElementBuild(*this)) return;
    box.build("greybackground.png");
    buttonElemLabel = makeElementLabel(ui::TextAlignment::Center);
    box.addAreaTo(*elementView);
    box.addLinesTo(*elementView);
    elementView->addSubview(buttonElemLabel);
    resize();
}

void ButtonElem::destroyView() {
    if (!buttonElemLabel) return;
    buttonElemLabel->removeFromSuperview();
    buttonElemLabel.reset();
    box.destroy();
}

void ButtonElem::resize() {
    Element::resize();
    if (!buttonElemLabel) return;
    box.layout(*this);
    buttonElemLabel->setFrame(
        {tl.x + 17, tl.y + 12, size.width + br.x - tl.x - 10, size.height + br.y - tl.y});
    styleElementLabel(*buttonElemLabel, *this);
    box.colour(*this);
}

void ButtonElem::setupPopoverView(ElementPropertiesViewController& popover) {
    ElementRows::addBoxRows(*this, popover, "Button Text", &fontTextField, true);
}

}  // namespace wm
