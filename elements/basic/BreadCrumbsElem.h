#pragma once
// A navigation path: a comma list shown with " > " between the items.

#include "elements/ElementClassOf.h"
#include "elements/SingleLineText.h"

namespace wm {

class BreadCrumbsElem : public ElementClassOf<BreadCrumbsElem, ElementKind::BreadCrumbs, SingleLineText> {
  public:
    BreadCrumbsElem();

    ui::Label* breadCrumbsLabel() const { return label_.get(); }
};

}  // namespace wm
