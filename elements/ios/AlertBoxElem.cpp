/*
 * Shows a grey text view framed by four untinted lines. constructView builds the pieces and leaves
 * their frames to resize, which takes them from BoxPieces and styles the text again at each
 * layout. The popover edits text, font size and link, and copies are stripped of colours.
 */
#include "elements/ios/AlertBoxElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/ImageView.h"
#include "platform/views/TextView.h"

namespace wm {

AlertBoxElem::AlertBoxElem() {
    size = {280, 160};
    text = "Alert Box";
    fontSize = 16;
}

void AlertBoxElem::constructView() {
    beginConstructView(alertBoxView);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    alertBoxTopLine = std::make_shared<ui::ImageView>(horizontal);
    alertBoxRightLine = std::make_shared<ui::ImageView>(vertical);
    alertBoxBottomLine = std::make_shared<ui::ImageView>(horizontal);
    alertBoxLeftLine = std::make_shared<ui::ImageView>(vertical);
    alertBoxView = makeElementTextView(ui::Color::rgba(0.75f, 0.75f, 0.75f, 1));
    alertBoxView->setTextAlignment(ui::TextAlignment::Center);
    styleElementTextView(*alertBoxView, *this, ui::Font::systemFont(fontSize));
    // The text view goes in before the lines, so that its grey background cannot cover them.
    elementView->addSubview(alertBoxView);
    for (const auto& line : lines()) elementView->addSubview(line);
    resize();
}

void AlertBoxElem::destroyView() {
    // The text view stands for the whole set, since the lines are made in the same pass.
    if (!alertBoxView) return;
    takeAwayPiece(alertBoxView);
    takeAwayPiece(alertBoxTopLine);
    takeAwayPiece(alertBoxRightLine);
    takeAwayPiece(alertBoxBottomLine);
    takeAwayPiece(alertBoxLeftLine);
}

void AlertBoxElem::resize() {
    Element::resize();
    const BoxFrames f = BoxPieces::framesFor(*this);
    framePiece(alertBoxTopLine, f.topLine);
    framePiece(alertBoxRightLine, f.rightLine);
    framePiece(alertBoxBottomLine, f.bottomLine);
    framePiece(alertBoxLeftLine, f.leftLine);
    if (!alertBoxView) return;
    // Passing through an empty frame makes the next call a real change of frame even when the box
    // has kept its size.
    alertBoxView->setFrame({});
    alertBoxView->setFrame(f.area);
    // Styled again with a font made from the current fontSize, so a new size takes effect at the
    // next resize.
    styleElementTextView(*alertBoxView, *this, ui::Font::systemFont(fontSize));
}

// No colour-panel calls: the popover hides the panel for the alert box.
void AlertBoxElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textViewRow(*this, alertBoxView));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
}

void AlertBoxElem::copyExtraFieldsTo(Element& copy) const {
    // The box is never coloured.
    copy.textColor = 0;
    // copiedFields names the colours as well, so these zeros hold only if they are written after
    // that copying: a source with bgColor 3 then gives a copy with 0.
    copy.borderColor = 0;
    copy.bgColor = 0;
}

}  // namespace wm
