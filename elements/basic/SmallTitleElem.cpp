/*
 * Gives a plain one-line text element its starting size, font size and text.
 */
#include "elements/basic/SmallTitleElem.h"

#include "platform/graphics/Image.h"

namespace wm {

SmallTitleElem::SmallTitleElem()
    : ElementClassOf(SingleLineStyle{nullptr, "Small Title", RowTextKind::Plain}) {
    size = {150, 30};
    fontSize = 22;
    text = "Small Title";
}

}  // namespace wm
