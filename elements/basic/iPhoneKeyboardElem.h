/*
 * A thin subclass: drawing, turning and proportional dragging come from DevicePicture.
 */
#pragma once
// The iPhone's on-screen keyboard; turned, its landscape layout.

#include "elements/basic/DevicePicture.h"

namespace wm {

class iPhoneKeyboardElem : public DevicePicture {
  public:
    iPhoneKeyboardElem();

    // Non-owning, and null until constructView has built the picture; do not keep it past
    // destroyView.
    ui::ImageView* iPhoneKeyboardArea() const { return picture_.get(); }

    ui::Size getButtonSize() const override { return {80, 40}; }
    std::string className() const override { return "iPhoneKeyboardElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override {
        return std::make_shared<iPhoneKeyboardElem>();
    }
};

}  // namespace wm
