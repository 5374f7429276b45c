/*
 * Ties the single-line text element to its own kind and lends out its label without ownership.
 */
#pragma once
// A small heading.

#include "elements/ElementClassOf.h"
#include "elements/SingleLineText.h"

namespace wm {

class SmallTitleElem : public ElementClassOf<SmallTitleElem, ElementKind::SmallTitle, SingleLineText> {
  public:
    SmallTitleElem();

    ui::Label* smallTitleLabel() const { return label_.get(); }
};

}  // namespace wm
