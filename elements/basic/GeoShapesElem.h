#pragma once
// A geometric shape: circle, rectangle, triangle, diamond or star, chosen by index (activeTabIndex).

#include "elements/FixedPictureElement.h"

namespace wm {

class GeoShapesElem : public FixedPictureElement {
  public:
    GeoShapesElem();

    ui::ImageView* geoShapesArea() const { return pictureArea_.get(); }
    ui::Size getButtonSize() const override { return {80, 50}; }
    // A picture button of the popover: the index becomes its tag and the picture changes at
    // once; no undo entry and no layout.
    void shapeButtonClick(int tag);
    void initWithCoder(ui::Decoder& decoder) override;
    std::string className() const override { return "GeoShapesElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<GeoShapesElem>(); }
    void addOwnRows(ElementPropertiesViewController& popover) override;
    void copyOwnFields(Element& copy) const override { copy.activeTabIndex = activeTabIndex; }
};

}  // namespace wm
