#pragma once
// What the controls that draw one cell per item of a comma-list text share (the navigation bar,
// the tab panel, the tab bars, the segmented control): the items, the item labels, the popover
// column with the "Tab:" index, and the index the slider chooses.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"
#include "elements/PieceViews.h"
#include "elements/TextPieces.h"
#include "platform/graphics/Font.h"

namespace wm {

class Element;
class ElementPropertiesViewController;

using ItemLabels = std::vector<std::shared_ptr<ui::Label>>;

// Split at every ",", with no trimming and empty items kept: "" is one empty item. At most
// kMaxItemPieces: the items past them are not drawn.
std::vector<std::string> commaListItems(const std::string& text);

// A label piece showing item: "Helvetica" at the element's font size, clear background.
std::shared_ptr<ui::Label> makeItemLabel(const Element& element, const std::string& item,
                                         ui::TextAlignment alignment = ui::TextAlignment::Center);
// Item i, or an empty one past the last.
const std::string& itemAt(const std::vector<std::string>& items, std::size_t i);
// The item, with the element's face and text colour as they are now.
void styleItemLabel(ui::Label& label, const Element& element, const std::string& item);

// Cells to divide the width by: the labels built, else the items of the text; never 0.
std::size_t itemCount(const Element& element, std::size_t labelsBuilt);

// The item a selection is drawn and exported at: the stored index (a file may store any)
// kept within the count items; 0 without items. The stored value is left as it is.
std::int32_t shownItemIndex(std::int32_t index, std::size_t count);

// The index row's value: the text of label k, empty when there is none.
std::string itemLabelText(const ItemLabels& labels, std::int32_t k);

// The Text (a comma list), Font Size, "Tab:" and Link To Page rows, with a switch row between the
// last two when one is given, then all three colour areas, text first. The selected index is put
// back to 0 first when it names no item (a negative one counts as past the end), and the element
// is laid out again so that it shows the index the row shows.
struct ItemRowsSpec {
    std::string placeholder{};
    std::weak_ptr<ui::TextField>* fontTextField = nullptr;
    std::weak_ptr<ui::Label>* activeTab = nullptr;
    const ItemLabels* labels = nullptr;
    // The index counts the text's items while no labels are built; else only the labels count.
    bool countTextItems = false;
    PropertyRow::SliderChange indexChange{};
    std::string switchCaption{};  // none when empty
    float switchX = 0;
    PropertyRow::SwitchChange switchChange{};
};
void addItemRows(Element& element, ElementPropertiesViewController& popover, const ItemRowsSpec& spec);

// The column of a bar of items, with the tab bars' list as the placeholder; the font field, the
// index label and the "Tab:" handler are the bar's own, and the other rows are as given.
template <class Bar>
void addBarRows(Bar& bar, ElementPropertiesViewController& popover, const ItemLabels& labels,
                ItemRowsSpec spec) {
    spec.placeholder = "Home,Blog,About";
    spec.fontTextField = &bar.fontTextField;
    spec.activeTab = &bar.activeTab;
    spec.labels = &labels;
    spec.indexChange = ElementRows::bind(bar, &Bar::sliderChanged);
    addItemRows(bar, popover, spec);
}

// The index slider's choice among count items: the index it names, shown in the value label.
// Gives false when there are no labels to show the choice.
bool chooseItem(Element& element, float sliderValue, std::size_t count, const ItemLabels& labels,
                const std::weak_ptr<ui::Label>& activeTab);

}  // namespace wm
