#pragma once
// A push button: a grey box with a 3-point outline and a centred caption.

#include <memory>

#include "elements/BoxPieces.h"
#include "elements/ElementClassOf.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

namespace wm {

class ButtonElem : public ElementClassOf<ButtonElem, ElementKind::Button> {
  public:
    ButtonElem();

    BoxPieces box;
    std::shared_ptr<ui::Label> buttonElemLabel;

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
