#pragma once
// A one-line text input box: a white box with a 3-point outline and its text at the left.

#include <memory>

#include "elements/BoxPieces.h"
#include "elements/ElementClassOf.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

namespace wm {

class InputElem : public ElementClassOf<InputElem, ElementKind::Input> {
  public:
    InputElem();

    BoxPieces box;
    std::shared_ptr<ui::Label> inputLabel;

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
