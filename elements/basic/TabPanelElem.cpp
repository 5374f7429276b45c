/*
 * Draws a panel with a row of equal tabs cut from a comma list. constructView makes the fixed
 * pieces, then createLabelsAndDividers replaces the per-item pieces and ends in resize, which sets
 * frames and colours from the size, text, colour fields and corner offsets. Moving the selection
 * only reframes the white active tab, while a change in the number of items needs
 * createLabelsAndDividers again.
 */
#include "elements/basic/TabPanelElem.h"

#include "canvas/ElementView.h"
#include "canvas/ViewHelpers.h"
#include "elements/CommaListPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"

namespace wm {

namespace {
constexpr float kTabHeight = 26;
constexpr float kActiveTabHeight = 29;  // over the 3-point tab line
}  // namespace

TabPanelElem::TabPanelElem() {
    fontSize = 16;
    size = {200, 200};
    text = "Home,Blog,About";
}

// Decoding leaves the item lists empty; createLabelsAndDividers fills them again from the text.
void TabPanelElem::initWithCoder(ui::Decoder& decoder) {
    Element::initWithCoder(decoder);
    tabPanelLabels.clear();
    tabPanelDividerLines.clear();
    tabPanelTabs.clear();
}

void TabPanelElem::constructView() {
    beginConstructView(box.area);
    if (!beginElementBuild(*this)) return;
    box.build("whitebackground.png");
    tabPanelActiveTab = std::make_shared<TintedUIImageView>(ui::Image::named("whitebackground.png"));
    tabPanelTabLine = std::make_shared<TintedUIImageView>(ui::Image::named("horizontal.png"));
    // Back to front: the active tab goes in after the tab line, so that it hides the stretch of
    // line below it.
    box.addAreaTo(*elementView);
    elementView->addSubview(tabPanelTabLine);
    elementView->addSubview(tabPanelActiveTab);
    box.addLinesTo(*elementView);
    createLabelsAndDividers();
}

void TabPanelElem::createLabelsAndDividers() {
    takeAwayPieces(tabPanelLabels);
    takeAwayPieces(tabPanelDividerLines);
    takeAwayPieces(tabPanelTabs);
    const auto items = commaListItems(text);
    // Empty text still counts as one empty item, so the divisor is at least 1.
    const float a = size.width / static_cast<float>(items.size());
    const ui::ImagePtr grey = ui::Image::named("greybackground.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    for (std::size_t i = 0; i < items.size(); ++i) {
        tabPanelTabs.push_back(std::make_shared<TintedUIImageView>(grey));
        if (elementView) elementView->addSubview(tabPanelTabs.back());
    }
    // The stacking order matters: grey tabs first, the active tab above them, then dividers and
    // labels above that, or the white tab would hide the selected title.
    if (tabPanelActiveTab) bringToFront(*tabPanelActiveTab);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto divider = std::make_shared<TintedUIImageView>(vertical);
        auto label = makeItemLabel(*this, items[i], ui::TextAlignment::Left);
        label->setFrame({a * static_cast<float>(i) + 17, 14, a, 22});
        tabPanelDividerLines.push_back(divider);
        tabPanelLabels.push_back(label);
        // Without an element view the pieces are still made and listed, just not shown.
        if (!elementView) continue;
        elementView->addSubview(divider);
        elementView->addSubview(label);
    }
    if (box.topLine) bringToFront(*box.topLine);
    // The new pieces lie over the selection frame and markers until these come forward again.
    setResizeFrameDisplay();
    resize();
}

void TabPanelElem::destroyView() {
    if (!box.area) return;
    box.destroy();
    takeAwayPiece(tabPanelActiveTab);
    takeAwayPiece(tabPanelTabLine);
    takeAwayPieces(tabPanelLabels);
    takeAwayPieces(tabPanelDividerLines);
    takeAwayPieces(tabPanelTabs);
}

float TabPanelElem::tabWidth() const {
    return size.width / static_cast<float>(itemCount(*this, tabPanelLabels.size()));
}

// Starts 3 points in, clear of the divider, and ends at the next tab's left edge; the height of 29
// covers the 26-point tab row and the 3-point line under it. For width 200, three items, index 1
// and zero offsets: a = 66.7, x = 12 + 66.7 + 3 = 81.7, width = 63.7.
ui::Rect TabPanelElem::activeTabFrame() const {
    const float a = tabWidth();
    const auto shown = shownItemIndex(activeTabIndex, itemCount(*this, tabPanelLabels.size()));
    return {tl.x + 12 + a * static_cast<float>(shown) + 3, tl.y + 12, a + tr.x - tl.x - 3, kActiveTabHeight};
}

void TabPanelElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    const float x0 = tl.x + 12, y0 = tl.y + 12;
    const float a = tabWidth();
    const auto items = commaListItems(text);
    box.layout(*this);
    // Comes after box.layout so that this frame is the one that stands; its bottom lies at 12 + h
    // + br.y.
    framePiece(box.rightLine, {w + 12 + tr.x, tr.y + 12, 3, h + br.y - tr.y});
    framePiece(tabPanelActiveTab, activeTabFrame());
    framePiece(tabPanelTabLine, {x0, y0 + kTabHeight, w + tr.x - tl.x, 3});
    box.colour(*this);
    if (tabPanelActiveTab) tabPanelActiveTab->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    if (tabPanelTabLine) tabPanelTabLine->setOverlayColor(border);
    // Retitles the labels that exist; it adds or drops none when the item count differs.
    for (std::size_t i = 0; i < tabPanelLabels.size(); ++i) {
        tabPanelLabels[i]->setFrame({x0 + a * static_cast<float>(i) + 5, y0 + 2, a, 22});
        styleItemLabel(*tabPanelLabels[i], *this, itemAt(items, i));
    }
    for (std::size_t i = 0; i < tabPanelDividerLines.size(); ++i) {
        tabPanelDividerLines[i]->setFrame({x0 + a * static_cast<float>(i), y0, 3, kTabHeight});
        tabPanelDividerLines[i]->setOverlayColor(border);
    }
    for (std::size_t i = 0; i < tabPanelTabs.size(); ++i)
        tabPanelTabs[i]->setFrame({x0 + a * static_cast<float>(i), y0, a + tr.x - tl.x, kTabHeight});
}

void TabPanelElem::forEachLine(void (*fn)(TintedUIImageView&)) const {
    if (tabPanelTabLine) fn(*tabPanelTabLine);
    for (const auto& divider : tabPanelDividerLines) fn(*divider);
}

void TabPanelElem::startResizing() {
    box.startResizing();
    if (tabPanelActiveTab) tabPanelActiveTab->removeOverlayLayer();
    forEachLine([](TintedUIImageView& v) { v.removeOverlayLayer(); });
}

void TabPanelElem::endResizing() {
    box.endResizing(*this);
    if (tabPanelActiveTab && bgColor > 0) tabPanelActiveTab->addOverlayLayer();
    if (borderColor > 0) forEachLine([](TintedUIImageView& v) { v.addOverlayLayer(); });
}

void TabPanelElem::setupPopoverView(ElementPropertiesViewController& popover) {
    addBarRows(*this, popover, tabPanelLabels, {.countTextItems = true});
}

void TabPanelElem::sliderChanged(ui::Slider& slider) {
    chooseItem(*this, slider.value(), itemCount(*this, tabPanelLabels.size()), tabPanelLabels, activeTab);
    // The index affects only the active tab's frame, so nothing else is laid out again.
    framePiece(tabPanelActiveTab, activeTabFrame());
}

void TabPanelElem::copyExtraFieldsTo(Element& copy) const {
    // The index goes first: createLabelsAndDividers ends in resize, which places the active tab by
    // it.
    copy.activeTabIndex = activeTabIndex;
    copy.createLabelsAndDividers();
}

}  // namespace wm
