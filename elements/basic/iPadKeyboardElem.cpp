/*
 * Gives the shared device picture the keyboard's images and the two shapes that set its height
 * when turned.
 */
#include "elements/basic/iPadKeyboardElem.h"

#include "platform/graphics/Image.h"

namespace wm {

iPadKeyboardElem::iPadKeyboardElem()
    : DevicePicture(
          {"obj_ipad_portrait_kb.png", "obj_ipad_landscape_kb.png", "Landscape:", {768, 264}, {1024, 350}}) {
    size = {768, 264};
    paletteImage = ui::Image::named("pal_obj_ipad_kb.png");
    name = "iPad Keyboard";
}

}  // namespace wm
