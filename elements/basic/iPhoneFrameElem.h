#pragma once
// An iPhone device frame; turned, it lies in landscape.

#include "elements/basic/DevicePicture.h"

namespace wm {

class iPhoneFrameElem : public DevicePicture {
  public:
    iPhoneFrameElem();

    ui::ImageView* iPhoneFrameArea() const { return picture_.get(); }

    ui::Size getButtonSize() const override { return {80, 120}; }
    std::string className() const override { return "iPhoneFrameElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<iPhoneFrameElem>(); }
};

}  // namespace wm
