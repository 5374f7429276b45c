#pragma once
// A cover-flow view: one picture stretched over the element.

#include "elements/FixedPictureElement.h"

namespace wm {

class CoverFlowElem : public FixedPictureElement {
  public:
    CoverFlowElem();

    ui::ImageView* coverFlowArea() const { return pictureArea_.get(); }
    ui::Size getButtonSize() const override { return {80, 50}; }
    std::string className() const override { return "CoverFlowElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<CoverFlowElem>(); }
};

}  // namespace wm
