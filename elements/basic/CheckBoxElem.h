#pragma once
// A check box: isOn is whether it is checked.

#include "elements/basic/TwoStateElem.h"

namespace wm {

class CheckBoxElem : public TwoStateElem {
  public:
    CheckBoxElem();

    // The pieces under the names this class gives them.
    const std::shared_ptr<ui::ImageView>& checkBoxButton() const { return controlPicture; }
    const std::shared_ptr<ui::Label>& checkBoxLabel() const { return controlLabel; }

    std::string className() const override { return "CheckBoxElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<CheckBoxElem>(); }
};

}  // namespace wm
