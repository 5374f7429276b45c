#pragma once
// Bare multi-line text on a clear ground.

#include <memory>

#include "model/Element.h"

namespace ui {
class TextField;
class TextView;
}

namespace wm {

class ParagraphElem : public Element {
  public:
    ParagraphElem();

    std::shared_ptr<ui::TextView> paragraphView;

    ui::Size getButtonSize() const override { return {80, 30}; }
    void constructView() override;
    void destroyView() override;
    void resize() override;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    std::shared_ptr<Element> copyWithZone() const override;

    std::string className() const override { return "ParagraphElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<ParagraphElem>(); }
};

}  // namespace wm
