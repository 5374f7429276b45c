#pragma once
// The iPad's on-screen keyboard; turned, its landscape layout.

#include "elements/ElementClassOf.h"
#include "elements/ios/DevicePicture.h"

namespace wm {

class iPadKeyboardElem : public ElementClassOf<iPadKeyboardElem, ElementKind::iPadKeyboard, DevicePicture> {
  public:
    iPadKeyboardElem();

    ui::ImageView* iPadKeyboardArea() const { return picture_.get(); }
};

}  // namespace wm
