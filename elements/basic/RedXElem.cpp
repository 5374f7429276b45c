#include "elements/basic/RedXElem.h"

#include "platform/graphics/Image.h"

namespace wm {

RedXElem::RedXElem() : FixedPictureElement({"obj_redx.png"}) {
    size = {100, 100};
    paletteImage = ui::Image::named("pal_obj_redx.png");
    name = "Red X";
}

}  // namespace wm
