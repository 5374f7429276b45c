#include "elements/basic/BreadCrumbsElem.h"

#include "platform/graphics/Image.h"

namespace wm {

BreadCrumbsElem::BreadCrumbsElem() : SingleLineText({" > ", "Cookie,Crumbs", RowTextKind::CommaList}) {
    size = {300, 30};
    fontSize = 22;
    text = "Home,Products,Wiremark";
    paletteImage = ui::Image::named("pal_object_cookiecrumbs.png");
    name = "Cookie Crumbs";
}

}  // namespace wm
