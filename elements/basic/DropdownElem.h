#pragma once
// A select box: a white box with a 3-point outline, its text at the left and an arrow picture,
// never tinted, at its right end.

#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementClassOf.h"

namespace wm {

class DropdownElem : public ElementClassOf<DropdownElem, ElementKind::Dropdown> {
  public:
    DropdownElem();

    BoxPieces box;
    std::shared_ptr<TintedUIImageView> dropdownArrow;
    std::shared_ptr<ui::Label> dropdownLabel;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override { box.startResizing(); }
    void endResizing() override { box.endResizing(*this); }
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
};

}  // namespace wm
