/*
 * Configures the shared single-line text base, so "Home,Blog,About" shows as "Home | Blog |
 * About".
 */
#include "elements/basic/LinkBarElem.h"

#include "platform/graphics/Image.h"

namespace wm {

LinkBarElem::LinkBarElem() : ElementClassOf(SingleLineStyle{" | ", "Link,Bar", RowTextKind::CommaList}) {
    size = {200, 30};
    fontSize = 22;
    text = "Home,Blog,About";
}

}  // namespace wm
