/*
 * A thin subclass: drawing, turning and dragging come from DevicePicture.
 */
#pragma once
// The iPad's on-screen keyboard; turned, its landscape layout.

#include "elements/basic/DevicePicture.h"

namespace wm {

class iPadKeyboardElem : public DevicePicture {
  public:
    iPadKeyboardElem();

    // Non-owning, and null until constructView has built the picture; do not keep it past
    // destroyView.
    ui::ImageView* iPadKeyboardArea() const { return picture_.get(); }

    ui::Size getButtonSize() const override { return {80, 40}; }
    std::string className() const override { return "iPadKeyboardElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<iPadKeyboardElem>(); }
};

}  // namespace wm
