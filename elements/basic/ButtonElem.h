#pragma once
// A push button: a grey box with a 3-point outline and a centred caption.

#include <memory>

#include "elements/BoxLabelElement.h"
#include "elements/ElementClassOf.h"

namespace wm {

class ButtonElem : public ElementClassOf<ButtonElem, ElementKind::Button, BoxLabelElement> {
  public:
    ButtonElem();

    std::shared_ptr<ui::Label> buttonElemLabel;

  protected:
    std::shared_ptr<ui::Label>& label() override { return buttonElemLabel; }
};

}  // namespace wm
