/*
 * Starts an element's build by framing its view, and makes the text labels, whose text, font and
 * colour are set apart from their making so that they can be set again.
 */
#include "elements/ElementKit.h"

#include "canvas/ElementView.h"
#include "model/Element.h"
#include "platform/views/Label.h"

namespace wm {

bool beginElementBuild(Element& element) {
    if (!element.elementView) return false;
    element.elementView->setFrame(element.viewFrame());
    return true;
}

std::shared_ptr<ui::Label> makeElementLabel(ui::TextAlignment alignment) {
    auto label = std::make_shared<ui::Label>();
    label->setBackgroundColor(ui::Color::clear());
    label->setTextAlignment(alignment);
    return label;
}

ui::Font elementLabelFont(float fontSize) { return ui::Font::named("Helvetica", fontSize); }

void styleElementLabel(ui::Label& label, const Element& element) {
    label.setText(element.text);
    label.setFont(elementLabelFont(element.fontSize));
    // Colour 0 is the text colour; an element without one gets black.
    label.setTextColor(element.getColorFor(0).value_or(ui::Color::black()));
}

}  // namespace wm
