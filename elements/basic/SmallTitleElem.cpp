#include "elements/basic/SmallTitleElem.h"

#include "platform/graphics/Image.h"

namespace wm {

SmallTitleElem::SmallTitleElem() : SingleLineText({nullptr, "Small Title", RowTextKind::Plain}) {
    size = {150, 30};
    fontSize = 22;
    text = "Small Title";
    paletteImage = ui::Image::named("pal_obj_smalltitle.png");
    name = "Small Title";
}

}  // namespace wm
