#pragma once
// What the tab bars and the segmented control share beyond the comma-list pieces: the tinted
// item pieces, the tab bars' pieces and their popover column with the "Show Icons:" switch.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elements/CommaListPieces.h"
#include "elements/ElementRows.h"
#include "elements/PieceViews.h"

namespace wm {

class Element;
class ElementPropertiesViewController;
class TintedUIImageView;

using ItemPictures = std::vector<std::shared_ptr<TintedUIImageView>>;
using ItemIcons = std::vector<std::shared_ptr<ui::ImageView>>;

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

// The icons switch: isOn from the switch, logged once after the change.
void switchIcons(Element& element, bool on);

}  // namespace wm
