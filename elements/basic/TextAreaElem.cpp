/*
 * Shows the element's text in a text view framed by four border lines. constructView creates and
 * stacks the five views, then resize gives them frames, font and colours from the element's
 * current fields, so another resize brings them up to date after a field change. startResizing
 * strips the lines' colour layers, and endResizing puts them back when a border colour is set.
 */
#include "elements/basic/TextAreaElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/TextView.h"

namespace wm {

TextAreaElem::TextAreaElem() {
    size = {200, 100};
    text = "Text Area";
    fontSize = 16;
}

void TextAreaElem::constructView() {
    beginConstructView(textAreaView);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    textAreaTopLine = std::make_shared<TintedUIImageView>(horizontal);
    textAreaRightLine = std::make_shared<TintedUIImageView>(vertical);
    textAreaBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    textAreaLeftLine = std::make_shared<TintedUIImageView>(vertical);
    textAreaView = makeElementTextView(ui::Color::whiteColor());
    styleElementTextView(*textAreaView, *this, ui::Font::systemFont(fontSize));
    // The lines lie over the text.
    elementView->addSubview(textAreaView);
    for (const auto& line : lines()) elementView->addSubview(line);
    resize();
}

void TextAreaElem::destroyView() {
    takeAwayPiece(textAreaView);
    takeAwayPiece(textAreaTopLine);
    takeAwayPiece(textAreaRightLine);
    takeAwayPiece(textAreaBottomLine);
    takeAwayPiece(textAreaLeftLine);
}

void TextAreaElem::resize() {
    Element::resize();
    const BoxFrames f = BoxPieces::framesFor(*this);
    framePiece(textAreaTopLine, f.topLine);
    framePiece(textAreaRightLine, f.rightLine);
    framePiece(textAreaBottomLine, f.bottomLine);
    framePiece(textAreaLeftLine, f.leftLine);
    // The border colour is read anew at each layout, so a changed one shows after a plain resize.
    const auto border = getColorFor(2);
    for (const auto& line : lines())
        if (line) line->setOverlayColor(border);
    // The lines are handled first; without a text view only the text part is skipped.
    if (!textAreaView) return;
    // An empty frame first, so the text is laid out anew at every size.
    textAreaView->setFrame({});
    textAreaView->setFrame(f.area);
    styleElementTextView(*textAreaView, *this, ui::Font::systemFont(fontSize));
    colourElementTextView(*textAreaView, *this);
    // White is used in two cases: for background index 0, and for an index that yields no colour.
    textAreaView->setBackgroundColor(bgColor > 0 ? getColorFor(1).value_or(ui::Color::whiteColor())
                                                 : ui::Color::whiteColor());
}

void TextAreaElem::startResizing() {
    // The background colour sits on the text view itself, so it stays while the lines lose theirs.
    for (const auto& line : lines())
        if (line) line->removeOverlayLayer();
}

void TextAreaElem::endResizing() {
    // Index 0 means no border colour, so there is no layer to put back.
    if (borderColor < 1) return;
    for (const auto& line : lines())
        if (line) line->addOverlayLayer();
}

void TextAreaElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textViewRow(*this, textAreaView));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    // Text, background and border colours are all on offer, matching what resize applies.
    ElementRows::offerColorAreas(popover, true, true, true);
}

}  // namespace wm
