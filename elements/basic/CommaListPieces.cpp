/*
 * Turns comma-separated text into items, labels and popover rows for elements that draw one cell
 * per item. Labels and text are counted separately, so the two may differ until the owner rebuilds
 * its labels. addTabRows joins the parts: it counts the cells, corrects the element's active
 * index, then builds its rows from both.
 */
#include "elements/basic/CommaListPieces.h"

#include "canvas/ElementPropertiesViewController.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "model/Element.h"
#include "platform/base/StringUtil.h"
#include "platform/views/Label.h"

namespace wm {

std::vector<std::string> commaListItems(const std::string& text) { return ui::split(text, ","); }

// The text colour is left unset here; styleItemLabel applies it.
std::shared_ptr<ui::Label> makeItemLabel(const Element& element, const std::string& item,
                                         ui::TextAlignment alignment) {
    auto label = makeElementLabel(alignment);
    label->setText(item);
    label->setFont(elementLabelFont(element.fontSize));
    return label;
}

std::string itemAt(const std::vector<std::string>& items, std::size_t i) {
    return i < items.size() ? items[i] : std::string();
}

void styleItemLabel(ui::Label& label, const Element& element, const std::string& item) {
    label.setText(item);
    label.setFont(elementLabelFont(element.fontSize));
    label.setTextColor(element.getColorFor(0).value_or(ui::Color::black()));
}

// Labels already built win over the text, even if it has changed since. With none built, "A,B,C"
// gives 3.
std::size_t itemCount(const Element& element, std::size_t labelsBuilt) {
    if (labelsBuilt > 0) return labelsBuilt;
    return commaListItems(element.text).size();
}

std::string itemLabelText(const std::vector<std::shared_ptr<ui::Label>>& labels, std::int32_t k) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (k < 0 || static_cast<std::size_t>(k) >= labels.size() || !labels[k]) return {};
    return labels[k]->text();
}

void addTabRows(Element& element, ElementPropertiesViewController& popover,
                const std::vector<std::shared_ptr<ui::Label>>& labels,
                std::weak_ptr<ui::TextField>& fontTextField, std::weak_ptr<ui::Label>& activeTab,
                PropertyRow::SliderChange tabChanged) {
    // n is at least 1, so n - 1 cannot wrap round: with n = 3 the indexes 0 to 2 stay and 3
    // becomes 0.
    const std::size_t n = itemCount(element, labels.size());
    // Compared as unsigned, so a negative index is reset too; nothing is laid out again here.
    if (static_cast<std::uint32_t>(element.activeTabIndex) > n - 1) element.activeTabIndex = 0;
    const std::int32_t k = element.activeTabIndex;

    popover.rowViews.push_back(ElementRows::textRow(element, "Home,Blog,About", RowTextKind::CommaList));
    popover.rowViews.push_back(ElementRows::fontSizeRow(element, fontTextField));
    auto tabRow = PropertyRow::indexRow("Tab:", 50, itemLabelText(labels, k),
                                        ElementRows::indexSliderValue(k, n), std::move(tabChanged));
    activeTab = tabRow->valueLabel();
    popover.rowViews.push_back(tabRow);
    popover.rowViews.push_back(ElementRows::linkRow(element));
    ElementRows::offerColorAreas(popover, true, true, true);
}

}  // namespace wm
