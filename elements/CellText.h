#pragma once
// The text of the controls that show a table of cells (the picker and the data grid): a row per
// line, a cell per comma, and the cell labels they build from it.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace ui {
class Label;
}

namespace wm {

using Cells = std::vector<std::vector<std::string>>;

// Every line of the text, each cut at its commas; never empty, nor is any row. At most
// kMaxItemPieces cells in the grid of rows times the widest row; the rest is not drawn.
Cells cellsOf(const std::string& text);
// The cell, or "" outside the table.
std::string cellAt(const Cells& cells, std::size_t row, std::size_t column);
// The length of the longest row.
std::size_t widestRow(const Cells& cells);

// A clear, centred label showing the cell in "Helvetica" at the font size.
std::shared_ptr<ui::Label> makeCellLabel(const std::string& cell, float fontSize);
// Text, face and colour as they are now.
void styleCellLabel(ui::Label& label, const std::string& cell, float fontSize, ui::Color colour);

}  // namespace wm
