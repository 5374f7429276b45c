/*
 * Hands its picture to the shared fixed-picture base and sets a starting size.
 */
#include "elements/ios/CoverFlowElem.h"

#include "platform/graphics/Image.h"

namespace wm {

CoverFlowElem::CoverFlowElem() : ElementClassOf(Pictures{"obj_coverflow.png"}) { size = {500, 200}; }

}  // namespace wm
