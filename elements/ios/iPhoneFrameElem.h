#pragma once
// An iPhone device frame; turned, it lies in landscape.

#include "elements/ElementClassOf.h"
#include "elements/ios/DevicePicture.h"

namespace wm {

class iPhoneFrameElem : public ElementClassOf<iPhoneFrameElem, ElementKind::iPhoneFrame, DevicePicture> {
  public:
    iPhoneFrameElem();

    ui::ImageView* iPhoneFrameArea() const { return picture_.get(); }
};

}  // namespace wm
