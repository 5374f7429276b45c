/*
 * Builds a two-state switch from flat pictures and keeps its word, shade and geometry in step with
 * isOn. constructView() creates the pieces and ends in resize(), which works out frames, font and
 * tints from the element's fields, so a changed field shows after the next resize(). A flip runs
 * through switchChanged(): new state, history entry, doOnOff() for picture and word, then resize()
 * to move the selected part. startResizing() takes the colour overlays off and endResizing() puts
 * them back.
 */
#include "elements/ios/OnOffSwitchElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Switch.h"

namespace wm {

namespace {

// Picture and word colour change as a pair: a white word on grey_555 when on, a light grey one on
// grey_ccc when off.
const char* selectedPictureFor(bool on) { return on ? "grey_555.png" : "grey_ccc.png"; }
ui::Color labelColourFor(bool on) { return on ? ui::Color::whiteColor() : ui::Color::lightGray(); }

}  // namespace

OnOffSwitchElem::OnOffSwitchElem() {
    size = {100, 28};
    fontSize = 20;
    text = wordFor(true);
    isOn = true;
}

void OnOffSwitchElem::constructView() {
    beginConstructView(onOffSwitchLabel);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    onOffSwitchArea = std::make_shared<TintedUIImageView>(ui::Image::named("whitebackground.png"));
    onOffSwitchTopLine = std::make_shared<TintedUIImageView>(horizontal);
    onOffSwitchRightLine = std::make_shared<TintedUIImageView>(vertical);
    onOffSwitchBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    onOffSwitchLeftLine = std::make_shared<TintedUIImageView>(vertical);
    onOffSwitchMidLine = std::make_shared<TintedUIImageView>(vertical);
    onOffSwitchLabel = makeElementLabel(ui::TextAlignment::Center);
    // A provisional frame; the resize() at the end of the build replaces it with the selected
    // part's.
    onOffSwitchLabel->setFrame({12, 14, 190, 22});
    onOffSwitchSelectedArea = std::make_shared<ui::ImageView>(ui::Image::named(selectedPictureFor(isOn)));
    // A stored text that is not the word of the state is put right here.
    text = wordFor(isOn);
    onOffSwitchLabel->setTextColor(wordColour());
    // Later subviews lie in front: the box comes first, the selected part covers it, and the lines
    // and the word stay visible on top.
    for (const auto& piece : std::initializer_list<std::shared_ptr<ui::View>>{
             onOffSwitchArea, onOffSwitchSelectedArea, onOffSwitchTopLine, onOffSwitchRightLine,
             onOffSwitchBottomLine, onOffSwitchMidLine, onOffSwitchLeftLine, onOffSwitchLabel})
        elementView->addSubview(piece);
    onOffSwitchLabel->setText(text);
    onOffSwitchLabel->setFont(ui::Font::boldSystemFont(fontSize));
    resize();
}

void OnOffSwitchElem::destroyView() {
    // The label stands for the whole set of pieces; without it there is nothing to take away.
    if (!onOffSwitchLabel) return;
    takeAwayPiece(onOffSwitchLabel);
    takeAwayPiece(onOffSwitchArea);
    takeAwayPiece(onOffSwitchSelectedArea);
    takeAwayPiece(onOffSwitchTopLine);
    takeAwayPiece(onOffSwitchRightLine);
    takeAwayPiece(onOffSwitchBottomLine);
    takeAwayPiece(onOffSwitchLeftLine);
    takeAwayPiece(onOffSwitchMidLine);
}

void OnOffSwitchElem::resize() {
    Element::resize();
    const BoxFrames box = BoxPieces::framesFor(*this);
    const float cx = tl.x + 12, cy = tl.y + 12, ch = size.height + br.y - tl.y;
    // The selected part follows the width alone, not the marker adjustments.
    const float part = size.width / 100 * 60;
    // At width 100 with tl.x at 0 the part is 60 wide. On, it starts at 12 and the divider stands
    // at its right end, 72; off, it starts at 12 + 40 = 52 and the divider stands there, at its
    // left end.
    const float start = isOn ? cx : cx + size.width / 100 * 40;
    const float divider = isOn ? cx + part : start;
    framePiece(onOffSwitchArea, box.area);
    framePiece(onOffSwitchSelectedArea, {start, cy, part, ch});
    framePiece(onOffSwitchLabel, {start, cy, part, ch});
    framePiece(onOffSwitchMidLine, {divider, cy, 3, ch});
    framePiece(onOffSwitchTopLine, box.topLine);
    framePiece(onOffSwitchRightLine, box.rightLine);
    framePiece(onOffSwitchBottomLine, box.bottomLine);
    framePiece(onOffSwitchLeftLine, box.leftLine);
    if (onOffSwitchLabel) {
        // doOnOff() changes the text without touching the label's string, so a new word first
        // appears here.
        onOffSwitchLabel->setText(text);
        onOffSwitchLabel->setFont(ui::Font::boldSystemFont(fontSize));
    }
    if (onOffSwitchLabel) onOffSwitchLabel->setTextColor(wordColour());
    if (onOffSwitchArea) onOffSwitchArea->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    for (const auto& line : lines())
        if (line) line->setOverlayColor(border);
}

void OnOffSwitchElem::startResizing() {
    if (onOffSwitchArea) onOffSwitchArea->removeOverlayLayer();
    for (const auto& line : lines())
        if (line) line->removeOverlayLayer();
}

void OnOffSwitchElem::endResizing() {
    // A colour field of 0 means no colour was chosen, and that piece then stays without an
    // overlay.
    if (onOffSwitchArea && bgColor > 0) onOffSwitchArea->addOverlayLayer();
    if (borderColor < 1) return;
    for (const auto& line : lines())
        if (line) line->addOverlayLayer();
}

// Reads isOn but does not set it, so the caller stores the new state first and calls resize()
// afterwards; otherwise the new picture would sit in the old place with the old word.
void OnOffSwitchElem::doOnOff() {
    if (onOffSwitchSelectedArea)
        onOffSwitchSelectedArea->setImage(ui::Image::named(selectedPictureFor(isOn)));
    text = wordFor(isOn);
    if (onOffSwitchLabel) onOffSwitchLabel->setTextColor(wordColour());
}

// A text colour chosen in the colour panel shows; without one the word keeps the state's shade.
ui::Color OnOffSwitchElem::wordColour() const {
    if (textColor > 0) return getColorFor(0).value_or(ui::Color::black());
    return labelColourFor(isOn);
}

void OnOffSwitchElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(PropertyRow::switchRow(
        "Switch:", 100, 100, isOn, ElementRows::bind(*this, &OnOffSwitchElem::switchChanged)));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, true, true);
}

void OnOffSwitchElem::switchChanged(ui::Switch& control) {
    // An entry for no change would flip the state on undo.
    if (control.isOn() == isOn) return;
    isOn = control.isOn();
    // The entry carries the new state, so isOn is set before it; without a history the switch
    // still flips.
    if (HistoryManager* undo = history()) undo->logOnOffAction(shared_from_this(), isOn);
    doOnOff();
    resize();
}

// The word needs no copying here, as constructView() derives it from isOn.
void OnOffSwitchElem::copyExtraFieldsTo(Element& copy) const { copy.isOn = isOn; }

}  // namespace wm
