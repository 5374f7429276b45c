/*
 * Draws an element's text on a single label. constructView makes the label and leaves its frame,
 * style and text to resize, so a later change of any of these fields shows once resize runs again.
 */
#include "elements/SingleLineText.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/Label.h"

namespace wm {

std::string SingleLineText::displayForm(const std::string& text, const char* separator) {
    if (!separator) return text;
    std::string shown;
    // With " > " as the separator, "a,b" shows as "a > b", and a trailing comma leaves a trailing
    // separator. The stored text keeps its commas.
    for (char c : text) {
        if (c == ',')
            shown += separator;
        else
            shown += c;
    }
    return shown;
}

void SingleLineText::constructView() {
    beginConstructView(label_);
    if (!beginElementBuild(*this)) return;
    label_ = makeElementLabel(ui::TextAlignment::Left);
    elementView->addSubview(label_);
    resize();
}

void SingleLineText::destroyView() { takeAwayPiece(label_); }

void SingleLineText::resize() {
    Element::resize();
    // resize may run with no label built; the base class has done its part by then.
    if (!label_) return;
    label_->setFrame({12, 12, size.width, size.height});
    styleElementLabel(*label_, *this);
    label_->setText(displayForm(text, style_.separator));
}

void SingleLineText::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textRow(*this, style_.placeholder, style_.textKind));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    // The three flags stand for text, background and border.
    ElementRows::offerColorAreas(popover, true, false, false);
}

}  // namespace wm
