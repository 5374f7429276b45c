#pragma once
// A cover-flow view: one picture stretched over the element.

#include "elements/ElementClassOf.h"
#include "elements/FixedPictureElement.h"

namespace wm {

class CoverFlowElem : public ElementClassOf<CoverFlowElem, ElementKind::CoverFlow, FixedPictureElement> {
  public:
    CoverFlowElem();

    ui::ImageView* coverFlowArea() const { return pictureArea_.get(); }
};

}  // namespace wm
