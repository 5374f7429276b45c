#pragma once
// A check box: isOn is whether it is checked.

#include "elements/ElementClassOf.h"
#include "elements/basic/TwoStateElem.h"

namespace wm {

class CheckBoxElem : public ElementClassOf<CheckBoxElem, ElementKind::CheckBox, TwoStateElem> {
  public:
    CheckBoxElem();

    // The pieces under the names this class gives them.
    const std::shared_ptr<ui::ImageView>& checkBoxButton() const { return controlPicture; }
    const std::shared_ptr<ui::Label>& checkBoxLabel() const { return controlLabel; }
};

}  // namespace wm
