/*
 * Gives the shared device picture its iPad images, switch caption, landscape size and palette
 * entry.
 */
#include "elements/basic/iPadFrameElem.h"

#include "platform/graphics/Image.h"

namespace wm {

iPadFrameElem::iPadFrameElem() : DevicePicture({"obj_ipad.png", "obj_ipad2.png", "Portrait:"}) {
    size = {1178, 922};
    paletteImage = ui::Image::named("pal_obj_ipad.png");
    name = "iPad";
}

}  // namespace wm
