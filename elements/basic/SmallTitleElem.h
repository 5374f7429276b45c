#pragma once
// A small heading.

#include "elements/SingleLineText.h"

namespace wm {

class SmallTitleElem : public SingleLineText {
  public:
    SmallTitleElem();

    ui::Label* smallTitleLabel() const { return label_.get(); }
    std::string className() const override { return "SmallTitleElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<SmallTitleElem>(); }
};

}  // namespace wm
