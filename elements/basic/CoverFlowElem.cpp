/*
 * Gives the picture base one image and sets the palette picture and display name directly.
 */
#include "elements/basic/CoverFlowElem.h"

#include "platform/graphics/Image.h"

namespace wm {

CoverFlowElem::CoverFlowElem() : FixedPictureElement("obj_coverflow.png") {
    size = {500, 200};
    paletteImage = ui::Image::named("pal_obj_coverflow.png");
    name = "Cover Flow";
}

}  // namespace wm
