/*
 * Sets the row style, size, font size and sample items of a new breadcrumb; the base does the
 * rest.
 */
#include "elements/basic/BreadCrumbsElem.h"

#include "platform/graphics/Image.h"

namespace wm {

BreadCrumbsElem::BreadCrumbsElem()
    : ElementClassOf(SingleLineStyle{" > ", "Cookie,Crumbs", RowTextKind::CommaList}) {
    size = {300, 30};
    fontSize = 22;
    text = "Home,Products,Wiremark";
}

}  // namespace wm
