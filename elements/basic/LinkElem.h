#pragma once
// An underlined one-line link. Its pieces keep the rectangle at rest during a marker drag, and
// the underline is always tinted with the text colour.

#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class LinkElem : public ElementClassOf<LinkElem, ElementKind::Link> {
  public:
    LinkElem();

    std::shared_ptr<ui::Label> linkLabel;
    std::shared_ptr<TintedUIImageView> linkLine;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
};

}  // namespace wm
