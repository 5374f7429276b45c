/*
 * Draws a browser window mock from thirteen image pieces and one address label. constructView
 * creates and stacks them, and resize then does all placing, tinting and refreshing of the
 * address, so it is the one place to change the geometry. An edit in the popover comes back
 * through textFieldDidEndEditing, which updates the stored text, the label and the history. While
 * the element is being resized the tint layers are off; endResizing restores those whose colour is
 * set.
 */
#include "elements/basic/WebBrowserElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/TextField.h"

namespace wm {

WebBrowserElem::WebBrowserElem() {
    size = {1024, 800};
    // The label shows this address before any edit; the popover's URL row uses the same constant
    // as its placeholder.
    text = kPlaceholderAddress;
}

void WebBrowserElem::constructView() {
    beginConstructView(urlLabel);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    const ui::ImagePtr white = ui::Image::named("whitebackground.png");
    browserTopLine = std::make_shared<TintedUIImageView>(horizontal);
    browserRightLine = std::make_shared<TintedUIImageView>(vertical);
    browserBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    browserLeftLine = std::make_shared<TintedUIImageView>(vertical);
    browserDividerLine = std::make_shared<TintedUIImageView>(horizontal);
    browserArea = std::make_shared<TintedUIImageView>(white);
    navGreyAreaView = std::make_shared<ui::ImageView>(ui::Image::named("greybackground.png"));
    navButtonsImageView = std::make_shared<ui::ImageView>(ui::Image::named("obj_browser_nav.png"));
    addressBarTopLine = std::make_shared<TintedUIImageView>(horizontal);
    addressBarRightLine = std::make_shared<TintedUIImageView>(vertical);
    addressBarBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    addressBarLeftLine = std::make_shared<TintedUIImageView>(vertical);
    addressBarArea = std::make_shared<ui::ImageView>(white);
    // Stacking order matters: the page area lies lowest, the grey strip covers its top, and each
    // outline comes after the area it frames.
    for (const auto& piece : std::initializer_list<std::shared_ptr<ui::View>>{
             browserArea, navGreyAreaView, browserTopLine, browserRightLine, browserBottomLine,
             browserLeftLine, browserDividerLine, navButtonsImageView, addressBarArea, addressBarTopLine,
             addressBarRightLine, addressBarBottomLine, addressBarLeftLine})
        elementView->addSubview(piece);
    urlLabel = makeElementLabel(ui::TextAlignment::Left);
    // These numbers match what resize gives at the default width with the corner terms at zero:
    // 1024 - 174 = 850.
    urlLabel->setFrame({167, 28, 850, 18});
    urlLabel->setText(text);
    // The font is set here only; resize renews the text and its colour but leaves the font alone.
    urlLabel->setFont(elementLabelFont(12));
    elementView->addSubview(urlLabel);
    resize();
}

void WebBrowserElem::destroyView() {
    // The label is built last and in the same pass as the other pieces, so without it there is
    // nothing to take away.
    if (!urlLabel) return;
    takeAwayPiece(urlLabel);
    takeAwayPiece(browserArea);
    takeAwayPiece(navGreyAreaView);
    takeAwayPiece(browserTopLine);
    takeAwayPiece(browserRightLine);
    takeAwayPiece(browserBottomLine);
    takeAwayPiece(browserLeftLine);
    takeAwayPiece(browserDividerLine);
    takeAwayPiece(navButtonsImageView);
    takeAwayPiece(addressBarArea);
    takeAwayPiece(addressBarTopLine);
    takeAwayPiece(addressBarRightLine);
    takeAwayPiece(addressBarBottomLine);
    takeAwayPiece(addressBarLeftLine);
}

void WebBrowserElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    // The differences let the box grow at both ends: with tl.x at -5 and br.x at 5, a width of
    // 1024 becomes 1034, starting 5 points further left.
    const float wide = w + br.x - tl.x, high = h + br.y - tl.y;
    framePiece(browserArea, {tl.x + 12, tl.y + 12, wide, high});
    // The strip is 44 points high from y 12, so it ends at 56, exactly where the divider line
    // begins. Change the two together.
    framePiece(navGreyAreaView, {tl.x + 12, tl.y + 12, wide, 44});
    framePiece(browserTopLine, {tl.x + 12, tl.y + 12, wide, 3});
    framePiece(browserRightLine, {w + 12 + tr.x, tr.y + 12, 3, high});
    framePiece(browserBottomLine, {bl.x + 12, h + 9 + bl.y, wide, 3});
    framePiece(browserLeftLine, {tl.x + 12, tl.y + 12, 3, h + bl.y - tl.y});
    framePiece(browserDividerLine, {tl.x + 12, tl.y + 56, w + tr.x - tl.x, 3});
    framePiece(navButtonsImageView, {tl.x + 37, tl.y + 22, 110, 26});
    // At width 1024 the bar runs from x 162 to 1012, and its right line, at 1009, closes it from
    // the inside.
    framePiece(addressBarArea, {tl.x + 162, tl.y + 26, w - 174 + br.x - tl.x, 20});
    framePiece(addressBarTopLine, {tl.x + 162, tl.y + 26, w - 174 + tr.x - tl.x, 3});
    framePiece(addressBarRightLine, {w - 15 + tr.x, tr.y + 26, 3, 20});
    // Lies directly under the 20-point bar, at 26 + 20 = 46, whereas the top line covers the bar's
    // first 3 points.
    framePiece(addressBarBottomLine, {tl.x + 162, tl.y + 46, w - 174 + br.x - tl.x, 3});
    framePiece(addressBarLeftLine, {tl.x + 162, tl.y + 26, 3, 20});
    framePiece(urlLabel, {tl.x + 167, tl.y + 28, w - 174 + br.x - tl.x, 18});
    // Setting the text at each layout makes a change of the stored address show after any resize.
    // Where no text colour comes back, black is used.
    if (urlLabel) {
        urlLabel->setText(text);
        urlLabel->setTextColor(getColorFor(0).value_or(ui::Color::black()));
    }
    // Only the page area and the nine lines are tinted; the grey strip, the buttons and the bar's
    // white area keep their pictures' own colours.
    if (browserArea) browserArea->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    for (const auto& line : lines())
        if (line) line->setOverlayColor(border);
}

void WebBrowserElem::startResizing() {
    if (browserArea) browserArea->removeOverlayLayer();
    for (const auto& line : lines())
        if (line) line->removeOverlayLayer();
}

void WebBrowserElem::endResizing() {
    // Colour numbers of 0 stand for no tint, so the layers come back just for the colours that are
    // set; area and border are decided separately.
    if (browserArea && bgColor > 0) browserArea->addOverlayLayer();
    if (borderColor < 1) return;
    for (const auto& line : lines())
        if (line) line->addOverlayLayer();
}

void WebBrowserElem::setupPopoverView(ElementPropertiesViewController& popover) {
    // The row's callback holds the element weakly, so an open popover does not keep a removed
    // element alive; if the element is gone, the end of editing does nothing.
    auto row = PropertyRow::textRow(
        text, kPlaceholderAddress, RowTextKind::WebAddress,
        [weak = weak_from_this()](ui::TextField& field) {
            if (auto self = std::static_pointer_cast<WebBrowserElem>(weak.lock()))
                self->textFieldDidEndEditing(field);
        },
        "URL:");
    popover.rowViews.push_back(row);
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, true, true);
}

void WebBrowserElem::textFieldDidEndEditing(ui::TextField& field) {
    // Holds the element until the method returns, whatever the history calls or the resigning
    // field set off. The element must be owned by a shared_ptr for this to work.
    auto self = shared_from_this();
    HistoryManager* history = this->history();
    // A field with any other tag changes nothing here and merely gives up the focus below.
    if (field.tag == PropertyRow::kTextTag) {
        if (history) history->logTextAction(self, field.text());
        // Sits between the two history calls on purpose: during the first the element still has
        // its old address, during the second the new one. Without a history the edit still
        // applies.
        text = field.text();
        if (urlLabel) urlLabel->setText(text);
        if (history) history->logTextAction(self, text);
    }
    if (field.isFirstResponder()) field.resignFirstResponder();
}

void WebBrowserElem::copyExtraFieldsTo(Element& copy) const { copy.isOn = isOn; }

}  // namespace wm
