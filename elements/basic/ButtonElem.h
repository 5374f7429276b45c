#pragma once
// A push button: a grey box with a 3-point outline and a centred caption.

#include <memory>

#include "elements/BoxPieces.h"
#include "model/Element.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

namespace wm {

class ButtonElem : public Element {
  public:
    ButtonElem();

    BoxPieces box;
    std::shared_ptr<ui::Label> buttonElemLabel;

    ui::Size getButtonSize() const override { return {80, 31}; }
    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override { box.startResizing(); }
    void endResizing() override { box.endResizing(*this); }
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    std::shared_ptr<Element> copyWithZone() const override;

    std::string className() const override { return "ButtonElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<ButtonElem>(); }
};

}  // namespace wm
