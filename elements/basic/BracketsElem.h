#pragma once
// A bracket mark stretched over the element; flipped (isRotated) it is turned by half a turn in
// place.

#include "elements/ElementClassOf.h"
#include "elements/FixedPictureElement.h"

namespace wm {

class BracketsElem : public ElementClassOf<BracketsElem, ElementKind::Brackets, FixedPictureElement> {
  public:
    BracketsElem();

    ui::ImageView* bracketsArea() const { return pictureArea_.get(); }
    void resize() override;
    // The "Flip:" switch: isRotated from the switch, one entry after the change, then the layout.
    void switchChanged(ui::Switch& control);

  protected:
    void addOwnRows(ElementPropertiesViewController& popover) override;
    void copyExtraFieldsTo(Element& copy) const override { copy.isRotated = isRotated; }
};

}  // namespace wm
