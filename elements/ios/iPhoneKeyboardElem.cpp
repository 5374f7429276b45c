/*
 * Hands DevicePicture two keyboard pictures with a size for each.
 */
#include "elements/ios/iPhoneKeyboardElem.h"

#include "platform/graphics/Image.h"

namespace wm {

iPhoneKeyboardElem::iPhoneKeyboardElem()
    : ElementClassOf(DevicePictureStyle{"obj_iphone_portrait_kb.png",
                                        "obj_iphone_landscape_kb.png",
                                        "Landscape:",
                                        {320, 215},
                                        {480, 162}}) {
    // Equals the style's first size, 320 by 215; change both together so that picture and element
    // agree from the start.
    size = {320, 215};
}

}  // namespace wm
