#pragma once
// A phone picker wheel: a light and a dark shade, a white window with a highlighted band across
// its middle, and a grid of centred cells of at most 5 rows and 3 columns with dividers between
// the columns. The text holds rows on separate lines, each a comma list of cells. Only the text
// colour shows; the pieces are plain pictures.

#include <cstdint>
#include <memory>
#include <vector>

#include "elements/ElementClassOf.h"

namespace wm {

class PickerElem : public ElementClassOf<PickerElem, ElementKind::Picker> {
  public:
    static constexpr std::int32_t kMaxRows = 5;
    static constexpr std::int32_t kMaxColumns = 3;

    PickerElem();

    std::shared_ptr<ui::ImageView> pickerTopHalf;
    std::shared_ptr<ui::ImageView> pickerBottomHalf;
    std::shared_ptr<ui::ImageView> pickerCenterView;
    std::shared_ptr<ui::ImageView> pickerSelectedArea;
    // Row after row: the cell of row i and column j is entry i * colCount + j.
    std::vector<std::shared_ptr<ui::Label>> pickerLabels;
    std::vector<std::shared_ptr<ui::ImageView>> pickerDividerLines;  // colCount - 1, left to right
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    // What the labels built last describe; recomputed at every rebuild, never stored.
    std::int32_t rowCount = 0;
    std::int32_t colCount = 0;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void createLabelsAndDividers() override;
    // "Values:" (a text view, shown as typed and never logged), Font Size and Link To Page; the
    // text colour alone.
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    void textViewDidChange(ui::TextView& view);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    void takeAwayCells();
};

}  // namespace wm
