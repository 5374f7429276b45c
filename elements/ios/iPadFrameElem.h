#pragma once
// An iPad device frame. It starts in landscape; turned, it stands in portrait.

#include "elements/ElementClassOf.h"
#include "elements/ios/DevicePicture.h"

namespace wm {

class iPadFrameElem : public ElementClassOf<iPadFrameElem, ElementKind::iPadFrame, DevicePicture> {
  public:
    iPadFrameElem();

    ui::ImageView* iPadFrameArea() const { return picture_.get(); }
};

}  // namespace wm
