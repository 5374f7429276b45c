/*
 * Hands DevicePicture two keyboard pictures with a size for each.
 */
#include "elements/ios/iPadKeyboardElem.h"

#include "platform/graphics/Image.h"

namespace wm {

iPadKeyboardElem::iPadKeyboardElem()
    : ElementClassOf(DevicePictureStyle{
          "obj_ipad_portrait_kb.png", "obj_ipad_landscape_kb.png", "Landscape:", {768, 264}, {1024, 350}}) {
    // Equals the style's first size; change both together.
    size = {768, 264};
}

}  // namespace wm
