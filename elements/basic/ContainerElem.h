#pragma once
// An empty box: a white area with a 3-point outline and no text.

#include "elements/BoxPieces.h"
#include "elements/ElementClassOf.h"

namespace wm {

class ContainerElem : public ElementClassOf<ContainerElem, ElementKind::Container> {
  public:
    ContainerElem();

    BoxPieces box;

    void constructView() override;
    void destroyView() override { box.destroy(); }
    void resize() override;
    void startResizing() override { box.startResizing(); }
    void endResizing() override { box.endResizing(*this); }
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Colours; }
};

}  // namespace wm
