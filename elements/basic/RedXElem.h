#pragma once
// A red cross mark stretched over the element.

#include "elements/ElementClassOf.h"
#include "elements/FixedPictureElement.h"

namespace wm {

class RedXElem : public ElementClassOf<RedXElem, ElementKind::RedX, FixedPictureElement> {
  public:
    RedXElem();

    ui::ImageView* redXArea() const { return pictureArea_.get(); }
};

}  // namespace wm
