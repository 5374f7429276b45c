#pragma once
// Bare text that is always the same five filler paragraphs, from init and after every reading.

#include <memory>
#include <string>

#include "elements/ElementClassOf.h"

namespace wm {

class LoremIpsumElem : public ElementClassOf<LoremIpsumElem, ElementKind::LoremIpsum> {
  public:
    LoremIpsumElem();

    std::shared_ptr<ui::TextView> loremIpsumView;

    // The paragraphs separated by one empty line, no line feed at the end.
    static const std::string& loremString();
    void setupLoremString() { text = loremString(); }

    void constructView() override;
    void destroyView() override;
    void resize() override;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;

    // Whatever text was stored gives way to the filler text.
    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Colours; }
    void copyExtraFieldsTo(Element& copy) const override;
};

}  // namespace wm
