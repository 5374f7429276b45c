#pragma once
// Which element classes the palette offers, in which category and order, with the picture and
// button height each class gives itself. A class that is not built yet keeps its entry with no
// maker, and its buttons stay out of the palette until the maker is filled in.

#include <functional>
#include <string>
#include <vector>

#include "panels/PaletteCategory.h"
#include "elements/ElementKind.h"
#include "model/Element.h"

namespace wm {

struct PaletteEntry {
    ElementKind kind;
    std::string picture;               // the button's picture, the class's paletteImage
    float height = 0;                  // the class's getButtonSize height; every button is 80 wide
    std::function<ElementPtr()> make;  // the class's init; empty while the class is not built
};

// Every entry, in the order of the All category.
const std::vector<PaletteEntry>& paletteEntries();
// None for the kinds the palette never offers (the alert box).
const PaletteEntry* paletteEntry(ElementKind kind);
// The classes of a category in their order, built or not.
const std::vector<ElementKind>& paletteCategoryKinds(PaletteCategory category);

// The layout of a column of buttons: the first at y 25, each next one 20 below the one before,
// 40 after the web browser; the content ends 35 below the last button.
struct PaletteColumnLayout {
    std::vector<float> ys;
    float contentHeight = 0;
};
PaletteColumnLayout layoutPaletteColumn(const std::vector<ElementKind>& kinds,
                                        const std::vector<float>& heights);

}  // namespace wm
