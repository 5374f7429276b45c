/*
 * Gives the map its one picture and starting size.
 */
#include "elements/ios/MapElem.h"

#include "platform/graphics/Image.h"

namespace wm {

MapElem::MapElem() : ElementClassOf(Pictures{"obj_map.png"}) { size = {320, 480}; }

}  // namespace wm
