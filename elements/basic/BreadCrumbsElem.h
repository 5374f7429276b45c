#pragma once
// A navigation path: a comma list shown with " > " between the items.

#include "elements/SingleLineText.h"

namespace wm {

class BreadCrumbsElem : public SingleLineText {
  public:
    BreadCrumbsElem();

    ui::Label* breadCrumbsLabel() const { return label_.get(); }
    std::string className() const override { return "BreadCrumbsElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<BreadCrumbsElem>(); }
};

}  // namespace wm
