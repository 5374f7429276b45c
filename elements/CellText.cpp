#include "elements/CellText.h"

#include <algorithm>

#include "elements/ElementKit.h"
#include "platform/base/StringUtil.h"
#include "platform/views/Label.h"

namespace wm {

Cells cellsOf(const std::string& text) {
    Cells cells;
    for (const auto& row : ui::split(text, "\n")) cells.push_back(ui::split(row, ","));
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
