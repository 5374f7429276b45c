#pragma once
// A map view: one picture stretched over the element.

#include "elements/ElementClassOf.h"
#include "elements/FixedPictureElement.h"

namespace wm {

class MapElem : public ElementClassOf<MapElem, ElementKind::Map, FixedPictureElement> {
  public:
    MapElem();

    ui::ImageView* mapArea() const { return pictureArea_.get(); }
};

}  // namespace wm
