#pragma once
// A geometric shape: circle, rectangle, triangle, diamond or star, chosen by index (activeTabIndex).

#include "elements/ElementClassOf.h"
#include "elements/FixedPictureElement.h"

namespace wm {

class GeoShapesElem : public ElementClassOf<GeoShapesElem, ElementKind::GeoShapes, FixedPictureElement> {
  public:
    GeoShapesElem();

    ui::ImageView* geoShapesArea() const { return pictureArea_.get(); }
    // A picture button of the popover: the index becomes its tag and the picture changes at
    // once; no undo entry and no layout.
    void shapeButtonClick(int tag);
    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    void addOwnRows(ElementPropertiesViewController& popover) override;
    void copyExtraFieldsTo(Element& copy) const override { copy.activeTabIndex = activeTabIndex; }
};

}  // namespace wm
