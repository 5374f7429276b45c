#include "elements/basic/ScratchOutElem.h"

#include "platform/graphics/Image.h"

namespace wm {

ScratchOutElem::ScratchOutElem() : FixedPictureElement({"obj_scratch.png"}) {
    size = {200, 100};
    paletteImage = ui::Image::named("pal_obj_scratch.png");
    name = "Scratch Out";
}

}  // namespace wm
