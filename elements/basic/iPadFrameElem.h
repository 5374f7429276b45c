#pragma once
// An iPad device frame. It starts in landscape; turned, it stands in portrait.

#include "elements/basic/DevicePicture.h"

namespace wm {

class iPadFrameElem : public DevicePicture {
  public:
    iPadFrameElem();

    ui::ImageView* iPadFrameArea() const { return picture_.get(); }

    ui::Size getButtonSize() const override { return {80, 65}; }
    std::string className() const override { return "iPadFrameElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<iPadFrameElem>(); }
};

}  // namespace wm
