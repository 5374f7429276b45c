#pragma once
// The iPhone's on-screen keyboard; turned, its landscape layout.

#include "elements/ElementClassOf.h"
#include "elements/ios/DevicePicture.h"

namespace wm {

class iPhoneKeyboardElem
    : public ElementClassOf<iPhoneKeyboardElem, ElementKind::iPhoneKeyboard, DevicePicture> {
  public:
    iPhoneKeyboardElem();

    ui::ImageView* iPhoneKeyboardArea() const { return picture_.get(); }
};

}  // namespace wm
