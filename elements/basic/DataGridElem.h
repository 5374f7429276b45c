#pragma once
// A table: rows of the text split at line feeds, cells of each row split at commas, one centred
// label per cell over a white area inside four border lines, with inner lines between the rows
// and the columns. The grid is as wide as its widest row; short rows show empty cells.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class DataGridElem : public ElementClassOf<DataGridElem, ElementKind::DataGrid> {
  public:
    DataGridElem();

    std::shared_ptr<TintedUIImageView> dataGridTopLine;
    std::shared_ptr<TintedUIImageView> dataGridBottomLine;
    std::shared_ptr<TintedUIImageView> dataGridRightLine;
    std::shared_ptr<TintedUIImageView> dataGridLeftLine;
    std::shared_ptr<TintedUIImageView> dataGridArea;
    std::vector<std::shared_ptr<ui::Label>>
        dataGridLabels;  // row after row: row i, column j at i * colCount + j
    std::vector<std::shared_ptr<TintedUIImageView>> dataGridVLines;  // colCount - 1, left to right
    std::vector<std::shared_ptr<TintedUIImageView>> dataGridHLines;  // rowCount - 1, top to bottom
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    // Both 0 until the first rebuild; never stored.
    std::int32_t rowCount = 0;
    std::int32_t colCount = 0;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void createLabelsAndDividers() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // The "Values:" view: every change is shown at once; nothing is logged.
    void textViewDidChange(ui::TextView& view);
    bool textViewShouldEndEditing(ui::TextView& view);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    std::vector<std::shared_ptr<TintedUIImageView>> borderLines() const {
        return {dataGridTopLine, dataGridBottomLine, dataGridLeftLine, dataGridRightLine};
    }
    void takeAwayCells();
};

}  // namespace wm
