#include "elements/basic/LinkBarElem.h"

#include "platform/graphics/Image.h"

namespace wm {

LinkBarElem::LinkBarElem() : SingleLineText({" | ", "Link,Bar", RowTextKind::CommaList}) {
    size = {200, 30};
    fontSize = 22;
    text = "Home,Blog,About";
    paletteImage = ui::Image::named("pal_object_linkbar.png");
    name = "Link Bar";
}

}  // namespace wm
