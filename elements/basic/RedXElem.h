#pragma once
// A red cross mark stretched over the element.

#include "elements/FixedPictureElement.h"

namespace wm {

class RedXElem : public FixedPictureElement {
  public:
    RedXElem();

    ui::ImageView* redXArea() const { return pictureArea_.get(); }
    ui::Size getButtonSize() const override { return {80, 30}; }
    std::string className() const override { return "RedXElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<RedXElem>(); }
};

}  // namespace wm
