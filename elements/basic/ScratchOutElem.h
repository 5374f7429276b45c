#pragma once
// A scratch-out mark stretched over the element.

#include "elements/FixedPictureElement.h"

namespace wm {

class ScratchOutElem : public FixedPictureElement {
  public:
    ScratchOutElem();

    ui::ImageView* scratchOutArea() const { return pictureArea_.get(); }
    ui::Size getButtonSize() const override { return {80, 50}; }
    std::string className() const override { return "ScratchOutElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<ScratchOutElem>(); }
};

}  // namespace wm
