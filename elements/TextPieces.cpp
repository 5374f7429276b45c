/*
 * Makes the read-only text view of an element and fills it from the element's fields. Styling and
 * colouring are separate calls, so a caller that wants the text colour must ask for it.
 */
#include "elements/TextPieces.h"

#include "model/Element.h"
#include "platform/views/TextView.h"

namespace wm {

std::shared_ptr<ui::TextView> makeElementTextView(ui::Color background) {
    auto view = std::make_shared<ui::TextView>();
    view->editable = false;
    view->userInteractionEnabled = false;
    view->exclusiveTouch = false;
    view->setBackgroundColor(background);
    return view;
}

void styleElementTextView(ui::TextView& view, const Element& element, const ui::Font& face) {
    view.setFont(face);
    view.setText(element.text);
}

void colourElementTextView(ui::TextView& view, const Element& element) {
    // An element with no colour stored for area 0 gets black text.
    view.setTextColor(element.getColorFor(0).value_or(ui::Color::black()));
}

ui::Font stickyNoteFont(float fontSize) { return ui::Font::named("MarkerFelt-Thin", fontSize); }

}  // namespace wm
