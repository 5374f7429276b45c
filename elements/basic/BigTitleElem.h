#pragma once
// A large heading.

#include "elements/SingleLineText.h"

namespace wm {

class BigTitleElem : public SingleLineText {
  public:
    BigTitleElem();

    ui::Label* bigTitleLabel() const { return label_.get(); }
    std::string className() const override { return "BigTitleElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<BigTitleElem>(); }
};

}  // namespace wm
