#include "elements/basic/BigTitleElem.h"

#include "platform/graphics/Image.h"

namespace wm {

BigTitleElem::BigTitleElem() : SingleLineText({nullptr, "Big Title", RowTextKind::Plain}) {
    size = {200, 50};
    fontSize = 34;
    text = "Big Title";
    paletteImage = ui::Image::named("pal_obj_bigtitle.png");
    name = "Big Title";
}

}  // namespace wm
