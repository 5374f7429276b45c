#pragma once
// A one-line text input box: a white box with a 3-point outline and its text at the left.

#include <memory>

#include "elements/BoxPieces.h"
#include "model/Element.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

namespace wm {

class InputElem : public Element {
  public:
    InputElem();

    BoxPieces box;
    std::shared_ptr<ui::Label> inputLabel;

    ui::Size getButtonSize() const override { return {80, 30}; }
    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override { box.startResizing(); }
    void endResizing() override { box.endResizing(*this); }
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    std::shared_ptr<Element> copyWithZone() const override;

    std::string className() const override { return "InputElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<InputElem>(); }
};

}  // namespace wm
