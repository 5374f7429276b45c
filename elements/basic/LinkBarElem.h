#pragma once
// A row of links: a comma list shown with " | " between the items.

#include "elements/SingleLineText.h"

namespace wm {

class LinkBarElem : public SingleLineText {
  public:
    LinkBarElem();

    ui::Label* linkBarLabel() const { return label_.get(); }
    std::string className() const override { return "LinkBarElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<LinkBarElem>(); }
};

}  // namespace wm
