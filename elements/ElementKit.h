#pragma once
// What the element classes share besides their box pieces: the label piece and the start of a
// build.

#include <memory>

#include "elements/PieceViews.h"
#include "platform/graphics/Font.h"

namespace wm {

class Element;

// The element view framed on the element's rectangle with its marker margin; false when the
// element has no view to build into.
bool beginElementBuild(Element& element);

// A label piece: clear background, the given alignment.
std::shared_ptr<ui::Label> makeElementLabel(ui::TextAlignment alignment);
// Text, "Helvetica" at fontSize and the text colour, from the fields as they are now. A size of
// 0 or less, or not finite, draws no text.
void styleElementLabel(ui::Label& label, const Element& element);
ui::Font elementLabelFont(float fontSize);

}  // namespace wm
