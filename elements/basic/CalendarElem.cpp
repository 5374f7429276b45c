#include "elements/basic/CalendarElem.h"

#include "platform/graphics/Image.h"

namespace wm {

CalendarElem::CalendarElem() : FixedPictureElement({"obj_calendar.png"}) {
    size = {300, 200};
    paletteImage = ui::Image::named("pal_obj_calendar.png");
    name = "Calendar";
}

}  // namespace wm
