#pragma once
// Which element classes the palette offers, in which category and order, and how a column of
// their buttons is laid out. Picture, button height and maker are the classes' rows; a class that
// is not built yet has no maker, and its buttons stay out of the palette.

#include <vector>

#include "elements/ElementRegistry.h"
#include "panels/PaletteCategory.h"

namespace wm {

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
