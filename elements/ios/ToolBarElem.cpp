/*
 * Draws a two-tone bar from two stacked pictures with a title label over them. constructView makes
 * the pieces and ends in resize, which sets the frames, text and font that stay, so a new title or
 * font size shows after the next resize.
 */
#include "elements/ios/ToolBarElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/Label.h"

namespace wm {

ToolBarElem::ToolBarElem() {
    size = {320, 44};
    fontSize = 22;
    text = "Title";
}

void ToolBarElem::constructView() {
    beginConstructView(toolBarElemLabel);
    if (!beginElementBuild(*this)) return;
    toolBarElemArea = std::make_shared<TintedUIImageView>(ui::Image::named("grey_666.png"));
    toolBarElemDarkArea = std::make_shared<TintedUIImageView>(ui::Image::named("grey_333.png"));
    elementView->addSubview(toolBarElemArea);
    elementView->addSubview(toolBarElemDarkArea);
    toolBarElemLabel = makeElementLabel(ui::TextAlignment::Center);
    // A starting frame only: the resize() below replaces it, giving 310 by 44 for the starting
    // size.
    toolBarElemLabel->setFrame({12, 12, 310, 40});
    toolBarElemLabel->setTextColor(ui::Color::whiteColor());
    elementView->addSubview(toolBarElemLabel);
    resize();
}

void ToolBarElem::destroyView() {
    // The label is made after both pictures, so it marks a finished build; without it nothing is
    // taken away.
    if (!toolBarElemLabel) return;
    takeAwayPiece(toolBarElemLabel);
    takeAwayPiece(toolBarElemArea);
    takeAwayPiece(toolBarElemDarkArea);
}

void ToolBarElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    const float cx = tl.x + 12, cy = tl.y + 12, ch = h + br.y - tl.y;
    // Both halves reach 3 points into the right margin; the title is 10 points narrower.
    framePiece(toolBarElemArea, {cx, cy, w + br.x - tl.x + 3, ch / 2});
    // With tl and br at zero, ch equals h: a height of 44 gives two halves of 22, the lower
    // starting 22 points further down, so they meet.
    framePiece(toolBarElemDarkArea, {cx, cy + h / 2, w + br.x - tl.x + 3, ch / 2});
    if (!toolBarElemLabel) return;
    // h is a float, so h / 40 * 40 does not drop to a multiple of 40: 44 stays 44.
    toolBarElemLabel->setFrame({cx, cy, w - 10 + br.x - tl.x, h / 40 * 40 + br.y - tl.y});
    toolBarElemLabel->setText(text);
    toolBarElemLabel->setFont(ui::Font::boldSystemFont(fontSize));
}

// No colour areas are offered here, since resize() draws none of the colour indexes.
void ToolBarElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textRow(*this, "Button Text"));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
}

}  // namespace wm
