#pragma once
// A select box: a white box with a 3-point outline, its text at the left and an arrow picture,
// never tinted, at its right end.

#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/BoxPieces.h"
#include "model/Element.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

namespace wm {

class DropdownElem : public Element {
  public:
    DropdownElem();

    BoxPieces box;
    std::shared_ptr<TintedUIImageView> dropdownArrow;
    std::shared_ptr<ui::Label> dropdownLabel;

    ui::Size getButtonSize() const override { return {80, 30}; }
    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override { box.startResizing(); }
    void endResizing() override { box.endResizing(*this); }
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    std::shared_ptr<Element> copyWithZone() const override;

    std::string className() const override { return "DropdownElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<DropdownElem>(); }
};

}  // namespace wm
