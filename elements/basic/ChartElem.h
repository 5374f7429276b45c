#pragma once
// A chart placeholder: horizontal bars, vertical bars, a line or a pie, chosen by index (activeTabIndex).

#include "elements/ElementClassOf.h"
#include "elements/FixedPictureElement.h"

namespace wm {

class ChartElem : public ElementClassOf<ChartElem, ElementKind::Chart, FixedPictureElement> {
  public:
    ChartElem();

    ui::ImageView* chartArea() const { return pictureArea_.get(); }
    // A picture button of the popover: the index becomes its tag and the picture changes at
    // once; no undo entry and no layout.
    void chartButtonClick(int tag);
    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    void addOwnRows(ElementPropertiesViewController& popover) override;
    void copyExtraFieldsTo(Element& copy) const override { copy.activeTabIndex = activeTabIndex; }
};

}  // namespace wm
