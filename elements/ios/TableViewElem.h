#pragma once
// A phone table view: a white box in its four border lines with one left-aligned row label per
// item of the comma list in its text, and a divider at the top of every row.

#include <memory>
#include <vector>

#include "canvas/TintedUIImageView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementClassOf.h"

namespace wm {

class TableViewElem : public ElementClassOf<TableViewElem, ElementKind::TableView> {
  public:
    TableViewElem();

    BoxPieces box;                                                          // area and border lines
    std::vector<std::shared_ptr<ui::Label>> tableViewLabels;                // one per item, in item order
    std::vector<std::shared_ptr<TintedUIImageView>> tableViewDividerLines;  // one per item, in item order
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void createLabelsAndDividers() override;
    // Text (a comma list), Font Size and Link To Page; text, background and border colours.
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    void takeAwayRows();
};

}  // namespace wm
