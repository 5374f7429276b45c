/*
 * Shows the element's own text in a text view without a background. constructView makes the view
 * and ends in resize, which sets frame, style and colour again from the current fields. The
 * popover's text row works on that same view.
 */
#include "elements/basic/ParagraphElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/TextView.h"

namespace wm {

ParagraphElem::ParagraphElem() {
    size = {200, 100};
    text = "Paragraph";
    fontSize = 16;
}

void ParagraphElem::constructView() {
    beginConstructView(paragraphView);
    if (!beginElementBuild(*this)) return;
    paragraphView = makeElementTextView(ui::Color::clear());
    styleElementTextView(*paragraphView, *this, ui::Font::systemFont(fontSize));
    elementView->addSubview(paragraphView);
    resize();
}

void ParagraphElem::destroyView() { takeAwayPiece(paragraphView); }

void ParagraphElem::resize() {
    Element::resize();
    // resize can run before the view is built, and then only the base class has work to do.
    if (!paragraphView) return;
    paragraphView->setFrame({});
    paragraphView->setFrame(BoxPieces::contentRect(*this));
    // The whole style is applied again, and not just the font, because the text here can be
    // edited.
    styleElementTextView(*paragraphView, *this, ui::Font::systemFont(fontSize));
    colourElementTextView(*paragraphView, *this);
}

void ParagraphElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textViewRow(*this, paragraphView));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, false, false);
}

}  // namespace wm
