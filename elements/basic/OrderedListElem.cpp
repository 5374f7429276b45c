/*
 * Shows a comma list as a column of labels of equal height, with the marker kept out of the stored
 * text and added only when a label's text is made. createLabelsAndDividers replaces the labels
 * when the items change, and resize refreshes the frames, texts, fonts and colours of the labels
 * that exist. activeTabIndex holds the list type, so a new type only needs the label texts set
 * again.
 */
#include "elements/basic/OrderedListElem.h"
#include "elements/ItemCap.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "platform/base/Format.h"
#include "platform/views/Label.h"
#include "platform/views/SegmentedControl.h"

namespace wm {

namespace {

// Building, resizing and changing the type all split the text through this one function, so label
// i and item i agree. The limit also caps the number of labels.
std::vector<std::string> listItems(const std::string& text) { return splitAtMost(text, ',', kMaxItemPieces); }

}  // namespace

OrderedListElem::OrderedListElem() {
    size = {320, 386};
    text = "One,Two,Three,,,";
    fontSize = 16;
}

std::string OrderedListElem::prefixFor(std::int32_t listType, std::size_t i) {
    if (listType == 1) return "-";
    // The cast matches %d, which expects an int and not a std::size_t. Index 2 gives "3.".
    if (listType == 2) return ui::stringWithFormat("%d.", static_cast<int>(i + 1));
    return "\u2022";
}

std::string OrderedListElem::labelText(const std::vector<std::string>& items, std::size_t i) const {
    // A label left from an older text (none after a rebuild) shows its marker alone.
    const std::string item = i < items.size() ? items[i] : std::string();
    // With type 2, item 0 of "One,Two" becomes "1. One". An empty item still shows its marker,
    // followed by a space.
    return prefixFor(activeTabIndex, i) + " " + item;
}

void OrderedListElem::showLabelTexts(const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < orderedListLabels.size(); ++i)
        orderedListLabels[i]->setText(labelText(items, i));
}

void OrderedListElem::constructView() {
    if (!beginElementBuild(*this)) return;
    createLabelsAndDividers();
    resize();
}

void OrderedListElem::destroyView() {
    for (const auto& label : orderedListLabels) label->removeFromSuperview();
    orderedListLabels.clear();
}

void OrderedListElem::createLabelsAndDividers() {
    // destroyView serves as the clearing step, so it must also work when there are no labels yet.
    destroyView();
    const auto items = listItems(text);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto label = makeElementLabel(ui::TextAlignment::Left);
        label->setFont(elementLabelFont(fontSize));
        label->setText(labelText(items, i));
        // Labels are made and kept even without an elementView, so their number still matches the
        // text.
        if (elementView) elementView->addSubview(label);
        orderedListLabels.push_back(label);
    }
    resize();
}

void OrderedListElem::resize() {
    Element::resize();
    const auto items = listItems(text);
    const float w = size.width, h = size.height;
    const float rowHeight = h / static_cast<float>(items.size());  // never empty
    // The extra gap grows with the height: at 386 it is 5, so the first row starts at tl.y + 17,
    // and at 193 it is 2.5, so it starts at tl.y + 14.5.
    const float top = tl.y + 12 + 5 * h / 386;
    // Without a chosen text colour the labels are black.
    const auto colour = getColorFor(0).value_or(ui::Color::black());
    for (std::size_t i = 0; i < orderedListLabels.size(); ++i) {
        ui::Label& label = *orderedListLabels[i];
        // The corner offsets move the edges separately: with tl.x 10 and br.x 0, the label starts
        // 10 further right and is 10 narrower, so its right edge stays put.
        label.setFrame({tl.x + 17, top + static_cast<float>(i) * rowHeight, w + br.x - tl.x, rowHeight});
        label.setText(labelText(items, i));
        label.setFont(elementLabelFont(fontSize));
        label.setTextColor(colour);
    }
}

void OrderedListElem::listTypeControlChanged(ui::SegmentedControl& control) {
    activeTabIndex = control.selectedSegmentIndex();
    showLabelTexts(listItems(text));
}

void OrderedListElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(
        ElementRows::textRow(*this, "One,Two,Three,,,", RowTextKind::CommaList, "List:"));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    // The segment index is stored directly as the list type, so the order of the segments must
    // match prefixFor. The callback holds the element weakly and does nothing once it is gone.
    auto typeRow =
        PropertyRow::segmentedRow("List Type:", 100, {"\u2022", "-", "1"}, {100, 8, 190, 30}, activeTabIndex,
                                  [weak = std::weak_ptr<Element>(weak_from_this())](ui::SegmentedControl& c) {
                                      if (auto e = std::static_pointer_cast<OrderedListElem>(weak.lock()))
                                          e->listTypeControlChanged(c);
                                  });
    listTypeSegmentControl = typeRow->segmentedControl();
    popover.rowViews.push_back(typeRow);
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, false, false);
}

void OrderedListElem::copyExtraFieldsTo(Element& copy) const {
    // The type must be set before the rebuild, which reads it for the label texts.
    copy.activeTabIndex = activeTabIndex;
    copy.createLabelsAndDividers();
}

}  // namespace wm
