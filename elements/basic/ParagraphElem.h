#pragma once
// Bare multi-line text on a clear ground.

#include <memory>

#include "elements/ElementClassOf.h"

namespace wm {

class ParagraphElem : public ElementClassOf<ParagraphElem, ElementKind::Paragraph> {
  public:
    ParagraphElem();

    std::shared_ptr<ui::TextView> paragraphView;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
};

}  // namespace wm
