#pragma once
// A calendar placeholder picture stretched over the element.

#include "elements/FixedPictureElement.h"

namespace wm {

class CalendarElem : public FixedPictureElement {
  public:
    CalendarElem();

    ui::ImageView* calendarArea() const { return pictureArea_.get(); }
    ui::Size getButtonSize() const override { return {80, 80}; }
    std::string className() const override { return "CalendarElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<CalendarElem>(); }
};

}  // namespace wm
