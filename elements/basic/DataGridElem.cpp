/*
 * Draws a table from text, with one label per cell, inner lines and a border around a background
 * area. constructView makes the fixed pieces, then createLabelsAndDividers rebuilds labels and
 * inner lines from the text and records rowCount and colCount. resize places the cells from those
 * counts, not from the current text, so a change of text needs a rebuild first. Typing in the
 * popover's text view triggers that rebuild.
 */
#include "elements/basic/DataGridElem.h"

#include <algorithm>
#include <limits>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/BoxPieces.h"
#include "elements/CellText.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/base/StringUtil.h"
#include "platform/views/Label.h"
#include "platform/views/TextView.h"

namespace wm {

namespace {

// Clamped before the cast, so a huge count cannot turn negative.
std::int32_t countOf(std::size_t n) {
    return static_cast<std::int32_t>(std::min<std::size_t>(n, std::numeric_limits<std::int32_t>::max()));
}

void setOverlay(const std::vector<std::shared_ptr<TintedUIImageView>>& pieces,
                const std::optional<ui::Color>& colour) {
    for (const auto& piece : pieces)
        if (piece) piece->setOverlayColor(colour);
}

}  // namespace

DataGridElem::DataGridElem() {
    size = {400, 400};
    text = "Column1,Column2,Column3\nRow2,Row2,Row2";
    fontSize = 20;
}

void DataGridElem::constructView() {
    beginConstructView(dataGridArea);
    // Leaving here keeps the code below from using elementView when the build cannot begin.
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    dataGridTopLine = std::make_shared<TintedUIImageView>(horizontal);
    dataGridBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    dataGridRightLine = std::make_shared<TintedUIImageView>(vertical);
    dataGridLeftLine = std::make_shared<TintedUIImageView>(vertical);
    dataGridArea = std::make_shared<TintedUIImageView>(ui::Image::named("whitebackground.png"));
    // Later subviews lie in front, so the area is added first and stays behind the border, the
    // cells and the inner lines.
    for (const auto& piece :
         {dataGridArea, dataGridTopLine, dataGridBottomLine, dataGridRightLine, dataGridLeftLine})
        elementView->addSubview(piece);
    createLabelsAndDividers();
    resize();
}

void DataGridElem::takeAwayCells() {
    takeAwayPieces(dataGridLabels);
    takeAwayPieces(dataGridVLines);
    takeAwayPieces(dataGridHLines);
}

// rowCount and colCount keep their values, but with the vectors emptied the loops in resize have
// nothing to place.
void DataGridElem::destroyView() {
    takeAwayPiece(dataGridArea);
    takeAwayPiece(dataGridRightLine);
    takeAwayPiece(dataGridLeftLine);
    takeAwayPiece(dataGridBottomLine);
    takeAwayPiece(dataGridTopLine);
    // A copy holds cells before its area is built; they go too.
    takeAwayCells();
}

// The old cells go first, so this can run after every edit without leaving labels behind. Without
// an elementView the cells are still built and counted, just not attached; constructView calls
// this again and replaces them.
void DataGridElem::createLabelsAndDividers() {
    takeAwayCells();
    const Cells cells = cellsOf(text);
    const std::size_t columns = widestRow(cells);
    rowCount = countOf(cells.size());
    colCount = countOf(columns);
    // Short rows are filled up to the widest: "A,B,C\nD" makes 2 * 3 = 6 labels, the last two
    // empty. resize depends on this full rectangle to find a label's row and column.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            auto label = makeCellLabel(cellAt(cells, i, j), fontSize);
            if (elementView) elementView->addSubview(label);
            dataGridLabels.push_back(label);
        }
    }
    // In front of the cells.
    auto addLines = [this](std::vector<std::shared_ptr<TintedUIImageView>>& lines, const char* picture,
                           std::size_t count) {
        const ui::ImagePtr image = ui::Image::named(picture);
        for (std::size_t k = 0; k < count; ++k) {
            auto line = std::make_shared<TintedUIImageView>(image);
            if (elementView) elementView->addSubview(line);
            lines.push_back(line);
        }
    };
    // Lines go only between cells, so 3 columns get 2 vertical lines and 2 rows get 1 horizontal
    // line. The test for zero keeps the unsigned subtraction from wrapping.
    addLines(dataGridVLines, "vertical.png", columns > 0 ? columns - 1 : 0);
    addLines(dataGridHLines, "horizontal.png", cells.size() > 0 ? cells.size() - 1 : 0);
    resize();
}

void DataGridElem::resize() {
    Element::resize();
    const BoxFrames f = BoxPieces::framesFor(*this);
    framePiece(dataGridArea, f.area);
    framePiece(dataGridTopLine, f.topLine);
    framePiece(dataGridRightLine, f.rightLine);
    framePiece(dataGridBottomLine, f.bottomLine);
    framePiece(dataGridLeftLine, f.leftLine);
    if (dataGridArea) dataGridArea->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    setOverlay(borderLines(), border);
    // This also keeps the divisions below from dividing by zero.
    if (rowCount < 1 || colCount < 1) return;  // not rebuilt yet

    const float w = size.width, h = size.height;
    // The cells keep the element's size during a marker drag; the lines follow the snap.
    const float cw = w / static_cast<float>(colCount);
    const float rh = h / static_cast<float>(rowCount);
    // If the text has changed since the last rebuild, the old grid shape stays and is filled from
    // the new text.
    const Cells cells = cellsOf(text);
    const auto textColour = getColorFor(0).value_or(ui::Color::black());
    const std::size_t columns = static_cast<std::size_t>(colCount);
    // With the starting size and text, cw is about 133.3 and rh is 200. Label 4 is then row 4 / 3
    // = 1, column 4 % 3 = 1, and its frame starts at about (145.3, 212).
    for (std::size_t n = 0; n < dataGridLabels.size(); ++n) {
        const std::size_t i = n / columns, j = n % columns;
        if (i >= static_cast<std::size_t>(rowCount)) break;
        ui::Label& label = *dataGridLabels[n];
        label.setFrame({12 + static_cast<float>(j) * cw, 12 + static_cast<float>(i) * rh, cw, rh});
        styleCellLabel(label, cellAt(cells, i, j), fontSize, textColour);
    }
    // Line k stands at the right edge of column k, hence k + 1. With h = 400, tl.y = 5 and br.y =
    // 0 it starts at 17 and is 395 long, so its lower end stays at 412.
    for (std::size_t k = 0; k < dataGridVLines.size(); ++k) {
        dataGridVLines[k]->setFrame(
            {tl.x + 12 + static_cast<float>(k + 1) * cw, tl.y + 12, 3, h + br.y - tl.y});
    }
    for (std::size_t k = 0; k < dataGridHLines.size(); ++k) {
        dataGridHLines[k]->setFrame(
            {tl.x + 12, tl.y + 12 + static_cast<float>(k + 1) * rh, w + br.x - tl.x, 3});
    }
    setOverlay(dataGridVLines, border);
    setOverlay(dataGridHLines, border);
}

// The overlays stay off until endResizing puts them back.
void DataGridElem::startResizing() {
    if (dataGridArea) dataGridArea->removeOverlayLayer();
    removeOverlays(borderLines());
    removeOverlays(dataGridVLines);
    removeOverlays(dataGridHLines);
}

// Overlays return only where a colour index is above 0. The area is handled before the early
// return, so a table with a background but no border colour still gets its background overlay.
void DataGridElem::endResizing() {
    if (dataGridArea && bgColor > 0) dataGridArea->addOverlayLayer();
    if (borderColor < 1) return;
    addOverlays(borderLines());
    addOverlays(dataGridVLines);
    addOverlays(dataGridHLines);
}

// A typed comma or line feed can change the number of cells, so a resize alone would not do.
void DataGridElem::textViewDidChange(ui::TextView& view) {
    text = view.text();
    createLabelsAndDividers();
}

// Takes the text once more as editing ends, and never refuses the end.
bool DataGridElem::textViewShouldEndEditing(ui::TextView& view) {
    textViewDidChange(view);
    return true;
}

void DataGridElem::setupPopoverView(ElementPropertiesViewController& popover) {
    const TextViewRowShape shape{132, "Values:", 70, {75, 15, 210, 104}, true};
    // The callbacks hold the element weakly, so a call that comes after it is gone does nothing.
    auto weak = std::weak_ptr<Element>(weak_from_this());
    auto grid = [weak] { return std::static_pointer_cast<DataGridElem>(weak.lock()); };
    popover.rowViews.push_back(PropertyRow::textViewRow(
        text,
        [grid](ui::TextView& v) {
            if (auto e = grid()) e->textViewDidChange(v);
        },
        [grid](ui::TextView& v) {
            if (auto e = grid()) e->textViewShouldEndEditing(v);
        },
        shape));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, true, true);
}

// The copy builds cells from its own text and font size, so both have to be copied before this
// runs.
void DataGridElem::copyExtraFieldsTo(Element& copy) const { copy.createLabelsAndDividers(); }

}  // namespace wm
