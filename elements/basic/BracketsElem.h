#pragma once
// A bracket mark stretched over the element; flipped (isRotated) it is turned by half a turn in
// place.

#include "elements/FixedPictureElement.h"

namespace ui {
class Switch;
}

namespace wm {

class BracketsElem : public FixedPictureElement {
  public:
    BracketsElem();

    ui::ImageView* bracketsArea() const { return pictureArea_.get(); }
    ui::Size getButtonSize() const override { return {80, 50}; }
    void resize() override;
    // The "Flip:" switch: isRotated from the switch, one entry after the change, then the layout.
    void switchChanged(ui::Switch& control);
    std::string className() const override { return "BracketsElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<BracketsElem>(); }
    void addOwnRows(ElementPropertiesViewController& popover) override;
    void copyOwnFields(Element& copy) const override { copy.isRotated = isRotated; }
};

}  // namespace wm
