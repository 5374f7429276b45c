#pragma once
// What the tab bars and the segmented control share: their text as a comma list of titles, one
// centred title label per item, piece lists taken down in one go, and the popover column of
// text, font, index ("Tab:"), an optional switch, and the link.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"

namespace ui {
class ImageView;
class Label;
class TextField;
class View;
}  // namespace ui

namespace wm {

class Element;
class ElementPropertiesViewController;
class TintedUIImageView;

using ItemLabels = std::vector<std::shared_ptr<ui::Label>>;
using ItemPictures = std::vector<std::shared_ptr<TintedUIImageView>>;
using ItemIcons = std::vector<std::shared_ptr<ui::ImageView>>;

// The text cut at every ",", blanks and empty items kept: "" is one empty item (defined with
// the other comma-list pieces).
std::vector<std::string> commaListItems(const std::string& text);

// A clear, centred title in "Helvetica" at the element's font size.
std::shared_ptr<ui::Label> makeItemLabel(const std::string& item, const Element& element);
// Title, face and text colour from the fields as they are now.
void styleItemLabel(ui::Label& label, const std::string& item, const Element& element);
// The item of a title; "" past the end of the list.
const std::string& tabItemAt(const std::vector<std::string>& items, std::size_t i);
// The title that label index shows; "" when there is no such label.
std::string itemTitle(const ItemLabels& labels, std::int32_t index);

// Every piece out of its superview, the list emptied.
template <class V>
void takeAwayPieces(std::vector<std::shared_ptr<V>>& pieces) {
    for (const auto& piece : pieces)
        if (piece) piece->removeFromSuperview();
    pieces.clear();
}

void removeOverlays(const ItemPictures& pieces);
void addOverlays(const ItemPictures& pieces);

// The two tab bars' pieces, under the names each class gives them.
struct TabBarPieceRefs {
    std::shared_ptr<TintedUIImageView>& topLine;
    std::shared_ptr<TintedUIImageView>& rightLine;
    std::shared_ptr<TintedUIImageView>& bottomLine;
    std::shared_ptr<TintedUIImageView>& leftLine;
    std::shared_ptr<TintedUIImageView>& area;
    std::shared_ptr<ui::ImageView>& selectedArea;
    ItemLabels& labels;
    ItemPictures& dividers;
    ItemIcons& icons;
};

namespace tabbar {
// Grey area, white selected area, then the top, right, bottom and left lines, back to front.
void build(const TabBarPieceRefs& pieces, ui::View& into);
// The frame pieces, then every item piece; nothing when the area is absent.
void destroy(const TabBarPieceRefs& pieces);
// One label, then (with dividers) one divider, then one icon per item, and a closing divider.
void rebuildItems(const TabBarPieceRefs& pieces, const Element& element, bool withDividers);
// The area takes the background colour, lines and dividers the border colour.
void colour(const TabBarPieceRefs& pieces, const Element& element);
void startResizing(const TabBarPieceRefs& pieces);
void endResizing(const TabBarPieceRefs& pieces, const Element& element);
void showIcons(const TabBarPieceRefs& pieces, bool shown);
// The icons' top: just above the titles in the lower half, never over the top line.
float iconY(const Element& element);
// What a copy takes beyond text, colours and placement: the icons switch and the index; then
// the items are built.
void copyItems(const Element& from, Element& copy);
}  // namespace tabbar

// The Text (a comma list), Font Size, "Tab:" and Link To Page rows, with a switch row between the
// last two when one is given, then all three colour areas, text first. The selected index is put
// back to 0 first when it names no item (a negative one counts as past the end).
struct ItemRowsSpec {
    std::string placeholder{};
    std::weak_ptr<ui::TextField>* fontTextField = nullptr;
    std::weak_ptr<ui::Label>* activeTab = nullptr;
    const ItemLabels* labels = nullptr;
    PropertyRow::SliderChange indexChange{};
    std::string switchCaption{};  // none when empty
    float switchX = 0;
    PropertyRow::SwitchChange switchChange{};
};
void addItemRows(Element& element, ElementPropertiesViewController& popover, const ItemRowsSpec& spec);

namespace tabbar {
// The bar's column, with the "Show Icons:" switch.
template <class Bar>
void addRows(Bar& bar, ElementPropertiesViewController& popover, const ItemLabels& labels) {
    addItemRows(bar, popover,
                {.placeholder = "Home,Blog,About",
                 .fontTextField = &bar.fontTextField,
                 .activeTab = &bar.activeTab,
                 .labels = &labels,
                 .indexChange = ElementRows::bind(bar, &Bar::sliderChanged),
                 .switchCaption = "Show Icons:",
                 .switchX = 170,
                 .switchChange = ElementRows::bind(bar, &Bar::switchChanged)});
}
}  // namespace tabbar

// The index slider's choice: the index it names, shown in the value label. Gives false when the
// element has no items to choose from.
bool chooseItem(Element& element, float sliderValue, const ItemLabels& labels,
                const std::weak_ptr<ui::Label>& activeTab);
// The icons switch: isOn from the switch, logged once after the change.
void switchIcons(Element& element, bool on);

}  // namespace wm
