#pragma once
// A one-line text input box: a white box with a 3-point outline and its text at the left.

#include <memory>

#include "elements/BoxLabelElement.h"
#include "elements/ElementClassOf.h"

namespace wm {

class InputElem : public ElementClassOf<InputElem, ElementKind::Input, BoxLabelElement> {
  public:
    InputElem();

    std::shared_ptr<ui::Label> inputLabel;

  protected:
    std::shared_ptr<ui::Label>& label() override { return inputLabel; }
};

}  // namespace wm
