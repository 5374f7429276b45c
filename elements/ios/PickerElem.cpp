/*
 * Draws a picker wheel as still pictures under a grid of text labels. The text is the single
 * source: createLabelsAndDividers() cuts it into cells, sets rowCount and colCount and makes the
 * labels, while resize() places them and reads the text again for their wording. A changed text
 * therefore needs createLabelsAndDividers(), as in textViewDidChange(), because resize() alone
 * keeps the old grid. The four background pieces come from constructView() and survive such a
 * rebuild.
 */
#include "elements/ios/PickerElem.h"

#include <algorithm>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/CellText.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/base/StringUtil.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/TextView.h"

namespace wm {

namespace {

std::shared_ptr<ui::ImageView> plainPicture(const char* name) {
    return std::make_shared<ui::ImageView>(ui::Image::named(name));
}

}  // namespace

PickerElem::PickerElem() {
    text = "Column1,Column2,Column3\nRow2,Row2,Row2";
    fontSize = 20;
    size = {320, 216};
}

void PickerElem::constructView() {
    beginConstructView(pickerSelectedArea);
    if (!beginElementBuild(*this)) return;
    pickerTopHalf = plainPicture("grey_999.png");
    pickerBottomHalf = plainPicture("grey_555.png");
    pickerCenterView = plainPicture("whitebackground.png");
    pickerSelectedArea = plainPicture("grey_ccc.png");
    // The shades go in first, then the window over them and the band over the window; the cells
    // are added later and so end up in front.
    for (const auto& piece : {pickerTopHalf, pickerBottomHalf, pickerCenterView, pickerSelectedArea})
        elementView->addSubview(piece);
    createLabelsAndDividers();
    resize();
}

void PickerElem::destroyView() {
    if (!pickerSelectedArea) return;
    takeAwayPiece(pickerSelectedArea);
    takeAwayPiece(pickerCenterView);
    takeAwayPiece(pickerBottomHalf);
    takeAwayPiece(pickerTopHalf);
    takeAwayCells();
}

void PickerElem::takeAwayCells() {
    for (const auto& label : pickerLabels) label->removeFromSuperview();
    pickerLabels.clear();
    for (const auto& divider : pickerDividerLines) divider->removeFromSuperview();
    pickerDividerLines.clear();
}

void PickerElem::createLabelsAndDividers() {
    takeAwayCells();
    rowCount = colCount = 0;
    const Cells cells = cellsOf(text);
    // The widest row counts even when it lies beyond the rows shown.
    const std::size_t widest = widestRow(cells);
    rowCount = static_cast<std::int32_t>(std::min<std::size_t>(cells.size(), kMaxRows));
    // Six lines of which the sixth alone has three cells give 5 rows and 3 columns, with the sixth
    // line itself left out.
    colCount = static_cast<std::int32_t>(std::min<std::size_t>(widest, kMaxColumns));
    for (std::int32_t i = 0; i < rowCount; ++i) {
        // A row with fewer cells than colCount still gets its full count of labels, which keeps
        // entry i * colCount + j valid.
        for (std::int32_t j = 0; j < colCount; ++j) {
            auto label = makeCellLabel(
                cellAt(cells, static_cast<std::size_t>(i), static_cast<std::size_t>(j)), fontSize);
            // Without an elementView the cells are kept unparented; constructView() later replaces
            // them with cells that have a parent.
            if (elementView) elementView->addSubview(label);
            pickerLabels.push_back(label);
        }
    }
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    for (std::int32_t k = 1; k < colCount; ++k) {
        auto divider = std::make_shared<ui::ImageView>(vertical);
        pickerDividerLines.push_back(divider);
        if (elementView) elementView->addSubview(divider);
    }
    resize();
}

void PickerElem::resize() {
    Element::resize();
    const float w = size.width;
    const float h = size.height;
    const float windowWidth = w + br.x - tl.x - 40;
    framePiece(pickerCenterView, {tl.x + 32, tl.y + 22, windowWidth, h + br.y - tl.y - 20});
    framePiece(pickerSelectedArea, {tl.x + 32, tl.y + h / 2 - 13, windowWidth, 50 + br.y - tl.y});
    framePiece(pickerTopHalf, {tl.x + 12, tl.y + 12, w + r.x - tl.x + 1, h / 2 + r.y - tl.y});
    framePiece(pickerBottomHalf, {l.x + 12, l.y + h / 2 + 12, w + br.x - l.x + 1, h / 2 + br.y - l.y});
    if (colCount < 1) return;  // nothing built yet

    const Cells cells = cellsOf(text);
    // The default size and text give columns of 280 / 3 = 93.3 and slots of 196 / 5 = 39.2. The
    // two rows are moved down one slot and start at 22 + 39.2 = 61.2 and at 100.4, so the second
    // falls on the band, which at rest runs from 95 to 145.
    const float column = (w - 40) / static_cast<float>(colCount);
    const float slot = (h - 20) / kMaxRows;
    // Up to three rows end on the band in the middle slot; more fill the slots from the top.
    const float offset = rowCount == 1 ? 2 * slot : rowCount == 2 ? slot : 0;
    const ui::Color textColour = getColorFor(0).value_or(ui::Color::black());
    for (std::int32_t i = 0; i < rowCount; ++i) {
        for (std::int32_t j = 0; j < colCount; ++j) {
            const auto entry = static_cast<std::size_t>(i) * static_cast<std::size_t>(colCount) +
                               static_cast<std::size_t>(j);
            // destroyView() clears the labels but leaves the counts, so a layout after it has to
            // skip these entries.
            if (entry >= pickerLabels.size()) continue;
            ui::Label& label = *pickerLabels[entry];
            // The cells stay at rest while a marker is dragged.
            label.setFrame({32 + static_cast<float>(j) * column, 22 + offset + static_cast<float>(i) * slot,
                            column, slot});
            styleCellLabel(label, cellAt(cells, static_cast<std::size_t>(i), static_cast<std::size_t>(j)),
                           fontSize, textColour);
        }
    }
    // k starts at 1 because the first column has no line at its left: three columns at width 320
    // get lines at 125.3 and 218.7 while tl.x is 0.
    for (std::size_t k = 1; k <= pickerDividerLines.size(); ++k)
        pickerDividerLines[k - 1]->setFrame(
            {tl.x + 32 + static_cast<float>(k) * column, tl.y + 22, 3, h + br.y - tl.y - 20});
}

void PickerElem::textViewDidChange(ui::TextView& view) {
    text = view.text();
    createLabelsAndDividers();
}

void PickerElem::setupPopoverView(ElementPropertiesViewController& popover) {
    // Holds the element weakly, so a popover that outlives it neither keeps it alive nor calls
    // into it. The same callback serves both handlers of the row.
    const auto show = [weak = std::weak_ptr<Element>(weak_from_this())](ui::TextView& v) {
        if (auto e = std::static_pointer_cast<PickerElem>(weak.lock())) e->textViewDidChange(v);
    };
    TextViewRowShape shape;
    shape.caption = "Values:";
    shape.captionWidth = 70;
    shape.viewFrame = {80, 15, 200, 60};
    shape.capitalizeWords = true;
    popover.rowViews.push_back(PropertyRow::textViewRow(text, show, show, shape));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, false, false);
}

// The grid is cut from the copy's own text, which must be in place before this call; the counts
// follow from it and need no copying.
void PickerElem::copyExtraFieldsTo(Element& copy) const { copy.createLabelsAndDividers(); }

}  // namespace wm
