#pragma once
// A radio button: isOn is whether it is selected.

#include "elements/ElementClassOf.h"
#include "elements/basic/TwoStateElem.h"

namespace wm {

class RadioButtonElem : public ElementClassOf<RadioButtonElem, ElementKind::RadioButton, TwoStateElem> {
  public:
    RadioButtonElem();

    // The pieces under the names this class gives them.
    const std::shared_ptr<ui::ImageView>& radioButtonButton() const { return controlPicture; }
    const std::shared_ptr<ui::Label>& radioButtonLabel() const { return controlLabel; }
};

}  // namespace wm
