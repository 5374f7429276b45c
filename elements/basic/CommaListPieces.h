#pragma once
// What the controls that draw one cell per item of a comma-list text share: the items, the item
// labels, taking down a row of pieces, and the popover rows with the "Tab:" index.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas/PropertyRow.h"
#include "platform/graphics/Font.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

namespace wm {

class Element;
class ElementPropertiesViewController;

// Split at every ",", with no trimming and empty items kept: "" is one empty item.
std::vector<std::string> commaListItems(const std::string& text);

// A label piece showing item: "Helvetica" at the element's font size, clear background.
std::shared_ptr<ui::Label> makeItemLabel(const Element& element, const std::string& item,
                                         ui::TextAlignment alignment);
// Item i, or an empty one past the last.
std::string itemAt(const std::vector<std::string>& items, std::size_t i);
// The item, with the element's face and text colour as they are now.
void styleItemLabel(ui::Label& label, const Element& element, const std::string& item);

// Cells to divide the width by: the labels built, else the items of the text; never 0.
std::size_t itemCount(const Element& element, std::size_t labelsBuilt);

// The index row's value: the text of label k, empty when there is none.
std::string itemLabelText(const std::vector<std::shared_ptr<ui::Label>>& labels, std::int32_t k);

// Text (a comma list), Font Size, "Tab:" and Link To Page, then all three colour areas with the
// text area chosen. An index that names no item is reset to 0 first. The value label of the
// "Tab:" row is handed back in activeTab.
void addTabRows(Element& element, ElementPropertiesViewController& popover,
                const std::vector<std::shared_ptr<ui::Label>>& labels,
                std::weak_ptr<ui::TextField>& fontTextField, std::weak_ptr<ui::Label>& activeTab,
                PropertyRow::SliderChange tabChanged);

// The "Tab:" slider's handler of the element's class, holding the element weakly.
template <class E>
PropertyRow::SliderChange tabSliderHandler(E& element) {
    return [weak = element.weak_from_this()](ui::Slider& slider) {
        if (auto e = weak.lock()) static_cast<E&>(*e).sliderChanged(slider);
    };
}

// Every piece out of its superview, the row emptied.
template <typename V>
void takeAwayPieces(std::vector<std::shared_ptr<V>>& pieces) {
    for (const auto& piece : pieces)
        if (piece) piece->removeFromSuperview();
    pieces.clear();
}

}  // namespace wm
