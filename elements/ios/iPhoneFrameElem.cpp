/*
 * Hands DevicePicture two pictures and a label text, then sets the starting size.
 */
#include "elements/ios/iPhoneFrameElem.h"

#include "platform/graphics/Image.h"

namespace wm {

iPhoneFrameElem::iPhoneFrameElem()
    : ElementClassOf(DevicePictureStyle{"obj_iphone.png", "obj_iphone2.png", "Landscape:"}) {
    size = {360, 675};
}

}  // namespace wm
