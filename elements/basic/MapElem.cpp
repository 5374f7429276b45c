/*
 * Sets up a 320 by 480 element showing one map picture, with its palette picture.
 */
#include "elements/basic/MapElem.h"

#include "platform/graphics/Image.h"

namespace wm {

MapElem::MapElem() : FixedPictureElement("obj_map.png") {
    size = {320, 480};
    paletteImage = ui::Image::named("pal_obj_map.png");
    name = "Map";
}

}  // namespace wm
