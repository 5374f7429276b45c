/*
 * Cuts a bar into equal cells, one per item of a comma list, and lays a white picture over the
 * active one. constructView builds the box and the white area, then leaves the rest to
 * createLabelsAndDividers, which makes a label and a divider per item and ends in resize. resize
 * places and colours the pieces from the current fields, so a change in the number of items needs
 * createLabelsAndDividers, while a change of size or colour needs resize alone.
 */
#include "elements/basic/NavBarElem.h"

#include "canvas/ElementView.h"
#include "elements/CommaListPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"

namespace wm {

NavBarElem::NavBarElem() {
    fontSize = 16;
    size = {200, 26};
    text = "Home,Blog,About";
    activeTabIndex = 0;
}

void NavBarElem::initWithCoder(ui::Decoder& decoder) {
    Element::initWithCoder(decoder);
    // The text just read may hold a different number of items, so pieces made for an earlier text
    // are dropped and the next build makes matching ones.
    navBarLabels.clear();
    navBarDividerLines.clear();
}

void NavBarElem::constructView() {
    beginConstructView(box.area);
    if (!beginElementBuild(*this)) return;
    box.build("greybackground.png");
    // The left line has to go before addLinesTo runs, or it would be added along with the others.
    box.leftLine.reset();
    navBarSelectedArea = std::make_shared<ui::ImageView>(ui::Image::named("whitebackground.png"));
    // The order of adding sets the stacking: the white cell covers the grey bar, while lines,
    // labels and dividers lie above it.
    box.addAreaTo(*elementView);
    elementView->addSubview(navBarSelectedArea);
    box.addLinesTo(*elementView);
    createLabelsAndDividers();
}

void NavBarElem::createLabelsAndDividers() {
    // Taking the old pieces away first lets this run again after a change of text without doubling
    // them.
    takeAwayPieces(navBarLabels);
    takeAwayPieces(navBarDividerLines);
    const auto items = commaListItems(text);
    // This relies on the list having at least one item. A width of 200 with three items gives
    // cells of about 66.7, so the labels start at 12, 78.7 and 145.3.
    const float a = size.width / static_cast<float>(items.size());
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto label = makeItemLabel(*this, items[i]);
        label->setFrame({12 + a * static_cast<float>(i), 12, a, size.height});
        auto divider = std::make_shared<TintedUIImageView>(vertical);
        navBarLabels.push_back(label);
        navBarDividerLines.push_back(divider);
        // Without an elementView the pieces are still made and kept, just not shown.
        if (!elementView) continue;
        elementView->addSubview(label);
        elementView->addSubview(divider);
    }
    resize();
}

void NavBarElem::destroyView() {
    if (!box.area) return;
    box.destroy();
    takeAwayPiece(navBarSelectedArea);
    takeAwayPieces(navBarLabels);
    takeAwayPieces(navBarDividerLines);
}

float NavBarElem::cellWidth() const {
    return size.width / static_cast<float>(itemCount(*this, navBarLabels.size()));
}

ui::Rect NavBarElem::selectedAreaFrame() const {
    const ui::Rect content = BoxPieces::contentRect(*this);
    const float a = cellWidth();
    // The stored index passes through shownItemIndex with the current count, since the text may
    // have changed after the tab was chosen.
    const auto shown = shownItemIndex(activeTabIndex, itemCount(*this, navBarLabels.size()));
    return {content.origin.x + a * static_cast<float>(shown), content.origin.y, a, content.size.height};
}

void NavBarElem::resize() {
    Element::resize();
    const ui::Rect content = BoxPieces::contentRect(*this);
    const float a = cellWidth();
    const auto items = commaListItems(text);
    box.layout(*this);
    box.colour(*this);
    framePiece(navBarSelectedArea, selectedAreaFrame());
    // The labels keep the element's own rectangle while a marker is dragged.
    for (std::size_t i = 0; i < navBarLabels.size(); ++i) {
        const float x = a * static_cast<float>(i);
        navBarLabels[i]->setFrame({12 + x, 12, a, size.height});
        styleItemLabel(*navBarLabels[i], *this, itemAt(items, i));
    }
    const auto border = getColorFor(2);
    for (std::size_t i = 0; i < navBarDividerLines.size(); ++i) {
        const float x = a * static_cast<float>(i);
        // Dividers start from the content rectangle, as the white area does, and not from the
        // fixed 12 used for the labels.
        navBarDividerLines[i]->setFrame({content.origin.x + x, content.origin.y, 3, content.size.height});
        navBarDividerLines[i]->setOverlayColor(border);
    }
}

void NavBarElem::startResizing() {
    box.startResizing();
    for (const auto& divider : navBarDividerLines) divider->removeOverlayLayer();
}

void NavBarElem::endResizing() {
    box.endResizing(*this);
    // With no border colour chosen, the dividers stay without an overlay after the drag.
    if (borderColor <= 0) return;
    for (const auto& divider : navBarDividerLines) divider->addOverlayLayer();
}

void NavBarElem::setupPopoverView(ElementPropertiesViewController& popover) {
    addBarRows(*this, popover, navBarLabels, {.countTextItems = true});
}

void NavBarElem::sliderChanged(ui::Slider& slider) {
    chooseItem(*this, slider.value(), itemCount(*this, navBarLabels.size()), navBarLabels, activeTab);
    framePiece(navBarSelectedArea, selectedAreaFrame());
}

void NavBarElem::copyExtraFieldsTo(Element& copy) const {
    // The index is set first because createLabelsAndDividers ends in resize, which reads it.
    copy.activeTabIndex = activeTabIndex;
    copy.createLabelsAndDividers();
}

}  // namespace wm
