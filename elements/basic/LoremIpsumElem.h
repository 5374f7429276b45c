#pragma once
// Bare text that is always the same five filler paragraphs, from init and after every reading.

#include <memory>
#include <string>

#include "model/Element.h"

namespace ui {
class TextField;
class TextView;
}

namespace wm {

class LoremIpsumElem : public Element {
  public:
    LoremIpsumElem();

    std::shared_ptr<ui::TextView> loremIpsumView;

    // The paragraphs separated by one empty line, no line feed at the end.
    static const std::string& loremString();
    void setupLoremString() { text = loremString(); }

    ui::Size getButtonSize() const override { return {80, 30}; }
    void constructView() override;
    void destroyView() override;
    void resize() override;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    std::shared_ptr<Element> copyWithZone() const override;

    std::string className() const override { return "LoremIpsumElem"; }
    // Whatever text was stored gives way to the filler text.
    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<LoremIpsumElem>(); }
};

}  // namespace wm
