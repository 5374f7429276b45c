#pragma once
// What the element classes share besides their box pieces: the label piece, the start of a
// build and the copy sets.

#include <memory>

#include "platform/graphics/Font.h"

namespace ui {
class Label;
}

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

// The fields a class copies onto a fresh element of its class: text and font size (unless the
// class leaves them out), name, controller, page, rectangle, lock, colours and page link. The
// group, flags, thickness and index keep the copy's defaults.
enum class CopyText { Yes, No };
void copyElementFields(const Element& from, Element& to, CopyText withText);
// The smaller set of the classes without text or colours: name, controller, page, rectangle,
// lock and page link.
void copyCommonFields(const Element& from, Element& to);

}  // namespace wm
