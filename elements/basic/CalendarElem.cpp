/*
 * Gives the picture base its single image and a starting size.
 */
#include "elements/basic/CalendarElem.h"

#include "platform/graphics/Image.h"

namespace wm {

CalendarElem::CalendarElem() : ElementClassOf(Pictures{"obj_calendar.png"}) { size = {300, 200}; }

}  // namespace wm
