/*
 * Draws a bar of equal segments from a comma list, with one label and one divider per item, and
 * shades the chosen one. constructView() makes the fixed pieces and leaves the items to
 * createLabelsAndDividers(), which replaces the old ones and lays the control out again. resize()
 * divides the width by the number of labels, not by the items now in the text, so a changed text
 * needs createLabelsAndDividers() first. selectedAreaFrame() serves both resize() and
 * sliderChanged(), so the two paths put the shade in the same place.
 */
#include "elements/ios/SegmentedControlElem.h"
#include "elements/CommaListPieces.h"

#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "elements/ios/TabItemPieces.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"

namespace wm {

SegmentedControlElem::SegmentedControlElem() {
    fontSize = 16;
    size = {200, 44};
    text = "Recent,All";
    activeTabIndex = 0;
}

void SegmentedControlElem::constructView() {
    beginConstructView(segmentedControlArea);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    segmentedControlArea = std::make_shared<ui::ImageView>(ui::Image::named("whitebackground.png"));
    segmentedControlSelectedArea = std::make_shared<TintedUIImageView>(ui::Image::named("grey_ccc.png"));
    segmentedControlTopLine = std::make_shared<TintedUIImageView>(horizontal);
    segmentedControlRightLine = std::make_shared<TintedUIImageView>(ui::Image::named("vertical.png"));
    segmentedControlBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    elementView->addSubview(segmentedControlArea);
    elementView->addSubview(segmentedControlSelectedArea);
    elementView->addSubview(segmentedControlTopLine);
    elementView->addSubview(segmentedControlRightLine);
    elementView->addSubview(segmentedControlBottomLine);
    // Has to follow the fixed pieces: subviews added later lie in front, and the titles must not
    // end up behind the shaded area.
    createLabelsAndDividers();
    resize();
}

void SegmentedControlElem::destroyView() {
    if (!segmentedControlArea) return;
    takeAwayPiece(segmentedControlArea);
    takeAwayPiece(segmentedControlSelectedArea);
    takeAwayPiece(segmentedControlTopLine);
    takeAwayPiece(segmentedControlRightLine);
    takeAwayPiece(segmentedControlBottomLine);
    takeAwayPieces(segmentedControlLabels);
    takeAwayPieces(segmentedControlDividerLines);
}

// Labels and dividers alternate in front of the lines; a copy builds them before the rest.
void SegmentedControlElem::createLabelsAndDividers() {
    // The old items go first, or a second call would leave the former labels on screen beside the
    // new ones.
    takeAwayPieces(segmentedControlLabels);
    takeAwayPieces(segmentedControlDividerLines);
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    for (const std::string& item : commaListItems(text)) {
        auto label = makeItemLabel(*this, item);
        auto divider = std::make_shared<TintedUIImageView>(vertical);
        // A copy may have no elementView yet; its items then stay unparented until constructView()
        // makes them anew.
        if (elementView) elementView->addSubview(label);
        segmentedControlLabels.push_back(label);
        segmentedControlDividerLines.push_back(divider);
        if (elementView) elementView->addSubview(divider);
    }
    resize();
}

// With two items at width 200 and tl.x at 0 a segment is 100 wide, so index 0 starts at 12 and
// index 1 at 112. The width leaves br.x out, so the shade keeps its resting width while its height
// follows br.y - tl.y.
ui::Rect SegmentedControlElem::selectedAreaFrame() const {
    const std::size_t n = itemCount(*this, segmentedControlLabels.size());
    const float segment = size.width / static_cast<float>(n);
    return {tl.x + 12 + static_cast<float>(shownItemIndex(activeTabIndex, n)) * segment, tl.y + 12, segment,
            size.height + br.y - tl.y};
}

void SegmentedControlElem::resize() {
    Element::resize();
    const BoxFrames frames = BoxPieces::framesFor(*this);
    framePiece(segmentedControlArea, frames.area);
    framePiece(segmentedControlTopLine, frames.topLine);
    framePiece(segmentedControlRightLine, frames.rightLine);
    framePiece(segmentedControlBottomLine, frames.bottomLine);
    if (segmentedControlSelectedArea) segmentedControlSelectedArea->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    for (const auto& line : {segmentedControlTopLine, segmentedControlRightLine, segmentedControlBottomLine})
        if (line) line->setOverlayColor(border);
    // With no labels there is no segment width, and the division below would be by zero. The tints
    // above are set even then.
    if (segmentedControlLabels.empty()) return;
    framePiece(segmentedControlSelectedArea, selectedAreaFrame());
    const float w = size.width;
    const float h = size.height;
    const float segment = w / static_cast<float>(segmentedControlLabels.size());
    const auto items = commaListItems(text);
    // The titles keep their place while a marker is dragged.
    for (std::size_t i = 0; i < segmentedControlLabels.size(); ++i) {
        const auto& label = segmentedControlLabels[i];
        if (!label) continue;
        label->setFrame({12 + static_cast<float>(i) * segment, 12, segment, h});
        styleItemLabel(*label, *this, itemAt(items, i));
        label->setTextAlignment(ui::TextAlignment::Center);
    }
    for (std::size_t j = 0; j < segmentedControlDividerLines.size(); ++j) {
        const auto& divider = segmentedControlDividerLines[j];
        if (!divider) continue;
        // Divider j stands at the left edge of segment j: two items at width 200 put the lines at
        // 12 and 112 at rest. The right end belongs to segmentedControlRightLine.
        divider->setFrame({tl.x + 12 + static_cast<float>(j) * segment, tl.y + 12, 3, h + br.y - tl.y});
        divider->setOverlayColor(border);
    }
}

// segmentedControlArea is left out because it is a plain picture that takes no tint.
void SegmentedControlElem::startResizing() {
    for (const auto& piece : {segmentedControlSelectedArea, segmentedControlTopLine,
                              segmentedControlBottomLine, segmentedControlRightLine})
        if (piece) piece->removeOverlayLayer();
    removeOverlays(segmentedControlDividerLines);
}

void SegmentedControlElem::endResizing() {
    // The background is tested on its own, since the early return below concerns the border alone;
    // a value of 0 means no colour and no overlay.
    if (segmentedControlSelectedArea && bgColor > 0) segmentedControlSelectedArea->addOverlayLayer();
    if (borderColor <= 0) return;
    for (const auto& line : {segmentedControlTopLine, segmentedControlBottomLine, segmentedControlRightLine})
        if (line) line->addOverlayLayer();
    addOverlays(segmentedControlDividerLines);
}

void SegmentedControlElem::setupPopoverView(ElementPropertiesViewController& popover) {
    // The placeholder is the tab bars' list, not this control's own default.
    addBarRows(*this, popover, segmentedControlLabels, {});
}

void SegmentedControlElem::sliderChanged(ui::Slider& slider) {
    // Choosing a segment leaves widths and lines as they are, so one new frame replaces a full
    // resize(); it is set only when chooseItem() returns true.
    if (chooseItem(*this, slider.value(), segmentedControlLabels.size(), segmentedControlLabels, activeTab))
        framePiece(segmentedControlSelectedArea, selectedAreaFrame());
}

void SegmentedControlElem::copyExtraFieldsTo(Element& copy) const {
    // The index goes first because the rebuild ends in a resize() that reads it. The copy's text
    // must be in place too, as the items are cut from it.
    copy.activeTabIndex = activeTabIndex;
    copy.createLabelsAndDividers();
}

}  // namespace wm
