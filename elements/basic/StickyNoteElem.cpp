#include "elements/basic/StickyNoteElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/ImageView.h"
#include "platform/views/TextView.h"

namespace wm {

StickyNoteElem::StickyNoteElem() {
    size = {150, 150};
    fontSize = 20;
}

void StickyNoteElem::constructView() {
    beginConstructView(stickyNoteBG);
    if (!beginElementBuild(*this)) return;
    stickyNoteBG = std::make_shared<ui::ImageView>(ui::Image::named("obj_stickynote.png"));
    stickyNoteView = makeElementTextView(ui::Color::clear());
    styleElementTextView(*stickyNoteView, *this, stickyNoteFont(fontSize));
    elementView->addSubview(stickyNoteBG);
    elementView->addSubview(stickyNoteView);
    resize();
}

void StickyNoteElem::destroyView() {
    takeAwayPiece(stickyNoteBG);
    takeAwayPiece(stickyNoteView);
}

void StickyNoteElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    framePiece(stickyNoteBG, BoxPieces::contentRect(*this));
    if (!stickyNoteView) return;
    // The insets are shares of the note's size, measured from the element view's edge. At large
    // sizes the text reaches below the note, as intended.
    stickyNoteView->setFrame({});
    stickyNoteView->setFrame(
        {tl.x + 24 * w / 150, tl.y + 12 * h / 150, w + br.x - tl.x - 25 * w / 150, h + br.y - tl.y});
    styleElementTextView(*stickyNoteView, *this, stickyNoteFont(fontSize));
}

// The note takes no colours, so the popover shows no colour panel for it.
void StickyNoteElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textViewRow(*this, stickyNoteView));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
}

// No colours: the note takes none.
void StickyNoteElem::copyExtraFieldsTo(Element& copy) const {
    copy.textColor = 0;
    copy.borderColor = 0;
    copy.bgColor = 0;
}

}  // namespace wm
