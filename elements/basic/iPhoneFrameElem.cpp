/*
 * Gives the shared device picture its iPhone images, switch caption, upright size and palette
 * entry.
 */
#include "elements/basic/iPhoneFrameElem.h"

#include "platform/graphics/Image.h"

namespace wm {

iPhoneFrameElem::iPhoneFrameElem() : DevicePicture({"obj_iphone.png", "obj_iphone2.png", "Landscape:"}) {
    size = {360, 675};
    paletteImage = ui::Image::named("pal_obj_iphone.png");
    name = "iPhone";
}

}  // namespace wm
