#pragma once
// A calendar placeholder picture stretched over the element.

#include "elements/ElementClassOf.h"
#include "elements/FixedPictureElement.h"

namespace wm {

class CalendarElem : public ElementClassOf<CalendarElem, ElementKind::Calendar, FixedPictureElement> {
  public:
    CalendarElem();

    ui::ImageView* calendarArea() const { return pictureArea_.get(); }
};

}  // namespace wm
