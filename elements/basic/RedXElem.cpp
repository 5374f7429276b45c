/*
 * Makes a 100 by 100 element showing one cross picture.
 */
#include "elements/basic/RedXElem.h"

#include "platform/graphics/Image.h"

namespace wm {

RedXElem::RedXElem() : ElementClassOf(Pictures{"obj_redx.png"}) { size = {100, 100}; }

}  // namespace wm
