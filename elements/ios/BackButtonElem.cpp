/*
 * Draws a back button whose arrow end can stand on either side. The isOn flag is the flip state,
 * and resize reads it to decide where the arrow and the straight side line go, so whoever changes
 * the flag must run resize afterwards. The popover's switch does this through switchChanged, which
 * also logs the change. None of the image pieces is tinted.
 */
#include "elements/ios/BackButtonElem.h"

#include <numbers>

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
#include "platform/views/Switch.h"

namespace wm {

BackButtonElem::BackButtonElem() {
    size = {65, 26};
    text = "Back";
    fontSize = 16;
    isOn = false;
}

void BackButtonElem::constructView() {
    beginConstructView(backButtonLabel);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    backButtonArea = std::make_shared<ui::ImageView>(ui::Image::named("whitebackground.png"));
    backButtonTopLine = std::make_shared<ui::ImageView>(horizontal);
    backButtonRightLine = std::make_shared<ui::ImageView>(ui::Image::named("vertical.png"));
    backButtonBottomLine = std::make_shared<ui::ImageView>(horizontal);
    backButtonLeftLine = std::make_shared<ui::ImageView>(ui::Image::named("obj_back_btn_arrow.png"));
    // The white area comes first and the label last, so the lines lie over the area and the text
    // over everything.
    for (const auto& piece :
         {backButtonArea, backButtonTopLine, backButtonRightLine, backButtonBottomLine, backButtonLeftLine})
        elementView->addSubview(piece);
    backButtonLabel = makeElementLabel(ui::TextAlignment::Left);
    elementView->addSubview(backButtonLabel);
    // resize reads isOn, so an element that is already flipped gets its flipped layout as soon as
    // it is built.
    resize();
    doOnOff();
}

void BackButtonElem::destroyView() {
    // The label is built last, so its presence means that the image pieces exist too.
    if (!backButtonLabel) return;
    takeAwayPiece(backButtonLabel);
    takeAwayPiece(backButtonArea);
    takeAwayPiece(backButtonTopLine);
    takeAwayPiece(backButtonRightLine);
    takeAwayPiece(backButtonBottomLine);
    takeAwayPiece(backButtonLeftLine);
}

void BackButtonElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    // The box starts 10 points in to leave room for the arrow: at width 65 the arrow takes x 12 to
    // 22 and the box 22 to 77.
    framePiece(backButtonArea, {tl.x + 22, tl.y + 12, w - 10 + br.x - tl.x, h + br.y - tl.y});
    framePiece(backButtonTopLine, {tl.x + 22, tl.y + 12, w - 10 + tr.x - tl.x, 3});
    framePiece(backButtonBottomLine, {bl.x + 22, h + 9 + bl.y, w - 10 + br.x - bl.x, 3});
    // The turn is taken off before the arrow gets its frame and put back only in the flipped case,
    // so a button flipped back does not keep the half turn.
    if (backButtonLeftLine) backButtonLeftLine->setTransform(ui::AffineTransform::identity());
    if (!isOn) {
        framePiece(backButtonRightLine, {w + 12 + tr.x, tr.y + 12, 3, h + br.y - tr.y});
        framePiece(backButtonLeftLine, {tl.x + 12, tl.y + 12, 10, h + bl.y - tl.y});
    } else {
        // Flipped, the side line closes the box at x 22 and the arrow joins its other end, x 77 to
        // 87 at width 65.
        framePiece(backButtonRightLine, {tl.x + 22, tl.y + 12, 3, h + bl.y - tl.y});
        framePiece(backButtonLeftLine, {w + 12 + tr.x, tr.y + 12, 10, h + br.y - tr.y});
        if (backButtonLeftLine)
            backButtonLeftLine->setTransform(ui::AffineTransform::rotation(std::numbers::pi_v<float>));
    }
    if (!backButtonLabel) return;
    // The label keeps its place in both states: at width 65 it is 45 points wide and ends with the
    // box at x 77.
    backButtonLabel->setFrame({tl.x + 32, tl.y + 12, w - 20 + br.x - tl.x, h});
    styleElementLabel(*backButtonLabel, *this);
}

void BackButtonElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textRow(*this, "Text"));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    // The weak pointer lets the element go while the popover is open; the switch then has no
    // effect.
    popover.rowViews.push_back(
        PropertyRow::switchRow("Flip:", 120, 100, isOn, [weak = weak_from_this()](ui::Switch& s) {
            if (auto self = std::static_pointer_cast<BackButtonElem>(weak.lock())) self->switchChanged(s);
        }));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, false, false);
}

void BackButtonElem::switchChanged(ui::Switch& control) {
    auto self = shared_from_this();
    // The flag has to change before the history entry and the layout, since resize places the
    // pieces by it. With no history the flip still happens, just unlogged.
    isOn = control.isOn();
    if (HistoryManager* undo = history()) undo->logOnOffAction(self, isOn);
    resize();
}

// The flip is neither text nor colour, so it is carried over separately.
void BackButtonElem::copyExtraFieldsTo(Element& copy) const { copy.isOn = isOn; }

}  // namespace wm
