/*
 * Turns an element's comma-separated text into labels and popover rows, and ties the selected
 * index to a slider. addItemRows sets up the column and puts a stray index right first; chooseItem
 * then turns slider values into a stored index and refreshes the shown text. Where both are
 * counted, labels already built win over the text.
 */
#include "elements/CommaListPieces.h"

#include "elements/ItemCap.h"

#include "canvas/ElementPropertiesViewController.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "model/Element.h"
#include "platform/views/Label.h"

namespace wm {

std::vector<std::string> commaListItems(const std::string& text) {
    return splitAtMost(text, ',', kMaxItemPieces);
}

std::shared_ptr<ui::Label> makeItemLabel(const Element& element, const std::string& item,
                                         ui::TextAlignment alignment) {
    auto label = makeElementLabel(alignment);
    label->setText(item);
    label->setFont(elementLabelFont(element.fontSize));
    return label;
}

const std::string& itemAt(const std::vector<std::string>& items, std::size_t i) {
    // The result is a reference, so the empty item has to outlive the call; any other result lives
    // only as long as the caller's items.
    static const std::string none;
    return i < items.size() ? items[i] : none;
}

void styleItemLabel(ui::Label& label, const Element& element, const std::string& item) {
    label.setText(item);
    label.setFont(elementLabelFont(element.fontSize));
    label.setTextColor(element.getColorFor(0).value_or(ui::Color::black()));
}

std::size_t itemCount(const Element& element, std::size_t labelsBuilt) {
    if (labelsBuilt > 0) return labelsBuilt;
    // Even an empty text splits into one empty item, so a width can be divided by this count.
    return commaListItems(element.text).size();
}

std::string itemLabelText(const ItemLabels& labels, std::int32_t k) {
    if (k < 0 || static_cast<std::size_t>(k) >= labels.size() || !labels[k]) return {};
    return labels[k]->text();
}

void addItemRows(Element& element, ElementPropertiesViewController& popover, const ItemRowsSpec& spec) {
    const std::size_t labelCount = spec.labels ? spec.labels->size() : 0;
    // Without countTextItems and without labels n is 0, and the stored index is then left alone
    // below.
    const std::size_t n = spec.countTextItems ? itemCount(element, labelCount) : labelCount;
    auto& rows = popover.rowViews;
    rows.push_back(ElementRows::textRow(element, spec.placeholder, RowTextKind::CommaList));
    if (spec.fontTextField) rows.push_back(ElementRows::fontSizeRow(element, *spec.fontTextField));
    // A negative index is past the end too; with no items there is no end to be past.
    const bool pastTheEnd =
        element.activeTabIndex < 0 || static_cast<std::size_t>(element.activeTabIndex) >= n;
    // With 3 items, an index of 5 or -1 becomes 0 here, before the row's text and slider value are
    // taken from it.
    if (n > 0 && pastTheEnd) {
        element.activeTabIndex = 0;
        element.resize();
    }
    const std::string shown = spec.labels ? itemLabelText(*spec.labels, element.activeTabIndex) : "";
    auto indexRow = PropertyRow::indexRow(
        "Tab:", 50, shown, ElementRows::indexSliderValue(element.activeTabIndex, n), spec.indexChange);
    // Hands the row's value label back through a weak pointer, so that a later chooseItem given it
    // can rewrite the label while it still exists.
    if (spec.activeTab) *spec.activeTab = indexRow->valueLabel();
    rows.push_back(indexRow);
    if (!spec.switchCaption.empty())
        rows.push_back(
            PropertyRow::switchRow(spec.switchCaption, 120, spec.switchX, element.isOn, spec.switchChange));
    rows.push_back(ElementRows::linkRow(element));
    ElementRows::offerColorAreas(popover, true, true, true);
}

// With 3 items, index 7 is shown at 2 and index -1 at 0, whereas addItemRows resets the stored
// index to 0 in both cases.
std::int32_t shownItemIndex(std::int32_t index, std::size_t count) {
    if (count == 0 || index < 0) return 0;
    return static_cast<std::size_t>(index) < count ? index : static_cast<std::int32_t>(count - 1);
}

// The index is stored even when the value label is gone or no item labels are built. Nothing is
// laid out here, so drawing the new choice is left to the caller.
bool chooseItem(Element& element, float sliderValue, std::size_t count, const ItemLabels& labels,
                const std::weak_ptr<ui::Label>& activeTab) {
    element.activeTabIndex = ElementRows::indexForSliderValue(sliderValue, count);
    if (auto shown = activeTab.lock()) shown->setText(itemLabelText(labels, element.activeTabIndex));
    return !labels.empty();
}

}  // namespace wm
