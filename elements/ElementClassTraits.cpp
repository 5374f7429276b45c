// What the properties popover asks of an element, answered from the element's kind: a stored
// element of a class not built yet answers as its class will.

#include "elements/ElementRegistry.h"
#include "model/Element.h"

namespace wm {

bool Element::hasColorPanel() const {
    const auto kind = kindOf(*this);
    return kind && elementRow(*kind).hasColorPanel;
}

Element::FixedSizeFields Element::fixedSizeFields() const {
    if (isKind(*this, ElementKind::Arrow)) {
        // 0 fixes the height, 3 the width; 1, 2 and any index a file may carry fix both.
        return {.width = activeTabIndex != 0, .height = activeTabIndex != 3};
    }
    if (isKind(*this, ElementKind::Line)) return {.width = isRotated, .height = !isRotated};
    return {};
}

}  // namespace wm
