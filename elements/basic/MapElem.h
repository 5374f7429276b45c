#pragma once
// A map view: one picture stretched over the element.

#include "elements/FixedPictureElement.h"

namespace wm {

class MapElem : public FixedPictureElement {
  public:
    MapElem();

    ui::ImageView* mapArea() const { return pictureArea_.get(); }
    ui::Size getButtonSize() const override { return {80, 77}; }
    std::string className() const override { return "MapElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<MapElem>(); }
};

}  // namespace wm
