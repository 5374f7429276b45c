/*
 * Makes a 200 by 100 element showing one scratch picture.
 */
#include "elements/basic/ScratchOutElem.h"

#include "platform/graphics/Image.h"

namespace wm {

ScratchOutElem::ScratchOutElem() : ElementClassOf(Pictures{"obj_scratch.png"}) { size = {200, 100}; }

}  // namespace wm
