/*
 * Draws a split view from stretched pictures and two labels, and keeps them in step with the
 * element's size, corner offsets, text and colours. constructView creates the pieces and ends in
 * resize, which frames them all, so a new piece needs a line in both, and one in destroyView. The
 * titles are filled by showTitles, which the layout and the text field share. While a resize is
 * under way the colour overlays are off; endResizing puts back only those whose colour is set.
 */
#include "elements/ios/SplitViewControllerElem.h"
#include "elements/ItemCap.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/base/StringUtil.h"
#include "platform/views/Label.h"
#include "platform/views/TextField.h"

namespace wm {

namespace {

constexpr float kTitleFontSize = 16;

std::shared_ptr<ui::Label> makeTitle(const std::string& text) {
    auto label = makeElementLabel(ui::TextAlignment::Center);
    label->setText(text);
    label->setFont(elementLabelFont(kTitleFontSize));
    return label;
}

}  // namespace

SplitViewControllerElem::SplitViewControllerElem() {
    size = {1024, 768};
    text = kDefaultTitles;
}

void SplitViewControllerElem::constructView() {
    beginConstructView(titleLabel);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    splitViewArea = std::make_shared<TintedUIImageView>(ui::Image::named("whitebackground.png"));
    topAreaView = std::make_shared<TintedUIImageView>(ui::Image::named("greybackground.png"));
    splitViewTopLine = std::make_shared<TintedUIImageView>(horizontal);
    splitViewBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    splitViewDividerLine = std::make_shared<TintedUIImageView>(horizontal);
    splitViewRightLine = std::make_shared<TintedUIImageView>(vertical);
    splitViewLeftLine = std::make_shared<TintedUIImageView>(vertical);
    splitViewMidLine = std::make_shared<TintedUIImageView>(vertical);
    // Later subviews lie on top: the white box first, the grey bar over its upper part, then the
    // lines. The titles are added after this loop so that no picture covers them.
    for (const auto& piece : std::initializer_list<std::shared_ptr<ui::View>>{
             splitViewArea, topAreaView, splitViewTopLine, splitViewRightLine, splitViewBottomLine,
             splitViewLeftLine, splitViewDividerLine, splitViewMidLine})
        elementView->addSubview(piece);
    // Both start with the whole text; the layout gives each its item.
    titleLabel = makeTitle(text);
    titleLabelRight = makeTitle(text);
    elementView->addSubview(titleLabel);
    elementView->addSubview(titleLabelRight);
    resize();
}

void SplitViewControllerElem::destroyView() {
    // constructView makes all the pieces in one go, so the master title stands for the whole set:
    // without it there is nothing to take away.
    if (!titleLabel) return;
    takeAwayPiece(titleLabel);
    takeAwayPiece(titleLabelRight);
    takeAwayPiece(splitViewArea);
    takeAwayPiece(topAreaView);
    takeAwayPiece(splitViewTopLine);
    takeAwayPiece(splitViewRightLine);
    takeAwayPiece(splitViewBottomLine);
    takeAwayPiece(splitViewLeftLine);
    takeAwayPiece(splitViewDividerLine);
    takeAwayPiece(splitViewMidLine);
}

// The origin is inset by 12, and the corner offsets are added to it. With zero offsets at 1024 by
// 768 the box is {12, 12, 1024, 768}, the middle line stands at x 332 and the detail title runs
// from there for 704 points.
void SplitViewControllerElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    // Keeps the pane's share at any size: a width of 512 gives 160.
    const float m = w * 320 / 1024;  // the master pane's width
    framePiece(splitViewArea, {tl.x + 12, tl.y + 12, w + br.x - tl.x, h + br.y - tl.y});
    framePiece(topAreaView, {tl.x + 12, tl.y + 12, w + br.x - tl.x, 44});
    framePiece(splitViewTopLine, {tl.x + 12, tl.y + 12, w + tr.x - tl.x, 3});
    framePiece(splitViewLeftLine, {tl.x + 12, tl.y + 12, 3, h + bl.y - tl.y});
    framePiece(splitViewRightLine, {w + 12 + tr.x, tr.y + 12, 3, h + br.y - tr.y});
    // h + 9 is 12 + h - 3, so the 3-point line ends flush with the lower edge of the box.
    framePiece(splitViewBottomLine, {bl.x + 12, h + 9 + bl.y, w + br.x - bl.x, 3});
    // 56 is the inset of 12 plus the bar's 44, which puts the line directly under the bar.
    framePiece(splitViewDividerLine, {tl.x + 12, tl.y + 56, w + tr.x - tl.x, 3});
    framePiece(splitViewMidLine, {tl.x + 12 + m, tl.y + 12, 3, h + bl.y - tl.y});
    // Both title widths come from size alone, so a corner offset moves a title without stretching
    // it.
    framePiece(titleLabel, {tl.x + 12, tl.y + 28, m, 18});
    framePiece(titleLabelRight, {tr.x + 12 + m, tr.y + 28, w - m, 18});
    showTitles(true);
    if (splitViewArea) splitViewArea->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    for (const auto& line : lines())
        if (line) line->setOverlayColor(border);
}

// "Split,View" gives one word to each title; a text without a comma, such as "Mail", is shown in
// both. at(0) relies on the split yielding at least one item.
void SplitViewControllerElem::showTitles(bool withColour) {
    // Both from the text as it is now, so that the element looks the same after a reload.
    const std::vector<std::string> items = splitAtMost(text, ',', 2);
    const ui::Color colour = getColorFor(0).value_or(ui::Color::black());
    if (titleLabel) {
        titleLabel->setText(items.at(0));
        if (withColour) titleLabel->setTextColor(colour);
    }
    if (titleLabelRight) {
        titleLabelRight->setText(items.size() >= 2 ? items[1] : text);
        if (withColour) titleLabelRight->setTextColor(colour);
    }
}

void SplitViewControllerElem::startResizing() {
    if (splitViewArea) splitViewArea->removeOverlayLayer();
    for (const auto& line : lines())
        if (line) line->removeOverlayLayer();
}

void SplitViewControllerElem::endResizing() {
    // A colour index of zero or less means no colour, so that piece stays without an overlay.
    if (splitViewArea && bgColor > 0) splitViewArea->addOverlayLayer();
    if (borderColor < 1) return;
    for (const auto& line : lines())
        if (line) line->addOverlayLayer();
}

void SplitViewControllerElem::setupPopoverView(ElementPropertiesViewController& popover) {
    auto row = PropertyRow::textRow(
        text, kDefaultTitles, RowTextKind::Literal,
        ElementRows::bind(*this, &SplitViewControllerElem::textFieldDidEndEditing), "Titles:");
    // A wider caption than the standard text row, the field narrowed to match.
    row->subviews().at(1)->setFrame({10, 12, 60, 21});
    // Starts at 70, where the caption (60 wide from 10) ends, and runs to 280.
    row->textField()->setFrame({70, 10, 210, 28});
    popover.rowViews.push_back(row);
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, true, true);
}

void SplitViewControllerElem::textFieldDidEndEditing(ui::TextField& field) {
    // Only the words are refreshed: no frame depends on the text, and false leaves the title
    // colours alone.
    ElementRows::commitText(*this, field, [this] { showTitles(false); });
}

// Nothing in this layout reads isOn; it is carried over so that both elements hold the same value.
void SplitViewControllerElem::copyExtraFieldsTo(Element& copy) const { copy.isOn = isOn; }

}  // namespace wm
