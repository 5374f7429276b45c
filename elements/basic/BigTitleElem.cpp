/*
 * Sets up a heading with no separator, so its commas show as typed.
 */
#include "elements/basic/BigTitleElem.h"

#include "platform/graphics/Image.h"

namespace wm {

BigTitleElem::BigTitleElem() : ElementClassOf(SingleLineStyle{nullptr, "Big Title", RowTextKind::Plain}) {
    size = {200, 50};
    fontSize = 34;
    text = "Big Title";
}

}  // namespace wm
