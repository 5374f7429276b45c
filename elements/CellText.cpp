#include "elements/CellText.h"

#include <algorithm>

#include "elements/ElementKit.h"
#include "elements/ItemCap.h"
#include "platform/views/Label.h"

namespace wm {

Cells cellsOf(const std::string& text) {
    // A label per cell of the grid, rows times the widest row: the rows past the cap go, and
    // the text is not cut further once they would.
    Cells cells;
    std::size_t widest = 0;
    for (const auto& row : splitAtMost(text, '\n', kMaxItemPieces)) {
        cells.push_back(splitAtMost(row, ',', kMaxItemPieces));
        widest = std::max(widest, cells.back().size());
        if (cells.size() * widest > kMaxItemPieces) break;
    }
    const std::size_t rows = std::max<std::size_t>(1, kMaxItemPieces / widest);
    if (cells.size() > rows) cells.resize(rows);
    return cells;
}

std::string cellAt(const Cells& cells, std::size_t row, std::size_t column) {
    if (row >= cells.size() || column >= cells[row].size()) return {};
    return cells[row][column];
}

std::size_t widestRow(const Cells& cells) {
    std::size_t widest = 0;
    for (const auto& row : cells) widest = std::max(widest, row.size());
    return widest;
}

std::shared_ptr<ui::Label> makeCellLabel(const std::string& cell, float fontSize) {
    auto label = makeElementLabel(ui::TextAlignment::Center);
    label->setFont(elementLabelFont(fontSize));
    label->setText(cell);
    return label;
}

void styleCellLabel(ui::Label& label, const std::string& cell, float fontSize, ui::Color colour) {
    label.setText(cell);
    label.setFont(elementLabelFont(fontSize));
    label.setTextColor(colour);
}

}  // namespace wm
