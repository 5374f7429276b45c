/*
 * Adds defaults and access to the label; building, layout and popover rows come from
 * SingleLineText.
 */
#pragma once
// A large heading.

#include "elements/ElementClassOf.h"
#include "elements/SingleLineText.h"

namespace wm {

class BigTitleElem : public ElementClassOf<BigTitleElem, ElementKind::BigTitle, SingleLineText> {
  public:
    BigTitleElem();

    ui::Label* bigTitleLabel() const { return label_.get(); }
};

}  // namespace wm
