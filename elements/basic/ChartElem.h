#pragma once
// A chart placeholder: horizontal bars, vertical bars, a line or a pie, chosen by index (activeTabIndex).

#include "elements/FixedPictureElement.h"

namespace wm {

class ChartElem : public FixedPictureElement {
  public:
    ChartElem();

    ui::ImageView* chartArea() const { return pictureArea_.get(); }
    ui::Size getButtonSize() const override { return {80, 50}; }
    // A picture button of the popover: the index becomes its tag and the picture changes at
    // once; no undo entry and no layout.
    void chartButtonClick(int tag);
    void initWithCoder(ui::Decoder& decoder) override;
    std::string className() const override { return "ChartElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<ChartElem>(); }
    void addOwnRows(ElementPropertiesViewController& popover) override;
    void copyOwnFields(Element& copy) const override { copy.activeTabIndex = activeTabIndex; }
};

}  // namespace wm
