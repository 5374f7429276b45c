/*
 * Hands DevicePicture two pictures and a label text, then sets the starting size.
 */
#include "elements/ios/iPadFrameElem.h"

#include "platform/graphics/Image.h"

namespace wm {

iPadFrameElem::iPadFrameElem()
    : ElementClassOf(DevicePictureStyle{"obj_ipad.png", "obj_ipad2.png", "Portrait:"}) {
    size = {1178, 922};
}

}  // namespace wm
