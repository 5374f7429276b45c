#pragma once
// A radio button: isOn is whether it is selected.

#include "elements/basic/TwoStateElem.h"

namespace wm {

class RadioButtonElem : public TwoStateElem {
  public:
    RadioButtonElem();

    // The pieces under the names this class gives them.
    const std::shared_ptr<ui::ImageView>& radioButtonButton() const { return controlPicture; }
    const std::shared_ptr<ui::Label>& radioButtonLabel() const { return controlLabel; }

    std::string className() const override { return "RadioButtonElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<RadioButtonElem>(); }
};

}  // namespace wm
