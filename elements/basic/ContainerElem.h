#pragma once
// An empty box: a white area with a 3-point outline and no text.

#include "elements/BoxPieces.h"
#include "model/Element.h"

namespace wm {

class ContainerElem : public Element {
  public:
    ContainerElem();

    BoxPieces box;

    ui::Size getButtonSize() const override { return {80, 50}; }
    void constructView() override;
    void destroyView() override { box.destroy(); }
    void resize() override;
    void startResizing() override { box.startResizing(); }
    void endResizing() override { box.endResizing(*this); }
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    std::shared_ptr<Element> copyWithZone() const override;

    std::string className() const override { return "ContainerElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<ContainerElem>(); }
};

}  // namespace wm
