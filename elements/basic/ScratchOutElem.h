#pragma once
// A scratch-out mark stretched over the element.

#include "elements/ElementClassOf.h"
#include "elements/FixedPictureElement.h"

namespace wm {

class ScratchOutElem : public ElementClassOf<ScratchOutElem, ElementKind::ScratchOut, FixedPictureElement> {
  public:
    ScratchOutElem();

    ui::ImageView* scratchOutArea() const { return pictureArea_.get(); }
};

}  // namespace wm
