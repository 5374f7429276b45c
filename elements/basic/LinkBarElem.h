#pragma once
// A row of links: a comma list shown with " | " between the items.

#include "elements/ElementClassOf.h"
#include "elements/SingleLineText.h"

namespace wm {

class LinkBarElem : public ElementClassOf<LinkBarElem, ElementKind::LinkBar, SingleLineText> {
  public:
    LinkBarElem();

    ui::Label* linkBarLabel() const { return label_.get(); }
};

}  // namespace wm
