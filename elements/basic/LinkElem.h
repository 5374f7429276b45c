#pragma once
// An underlined one-line link. Its pieces keep the rectangle at rest during a marker drag, and
// the underline is always tinted with the text colour.

#include <memory>

#include "canvas/TintedUIImageView.h"
#include "model/Element.h"

namespace ui {
class TextField;
class Label;
}

namespace wm {

class LinkElem : public Element {
  public:
    LinkElem();

    std::shared_ptr<ui::Label> linkLabel;
    std::shared_ptr<TintedUIImageView> linkLine;

    ui::Size getButtonSize() const override { return {80, 30}; }
    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    std::shared_ptr<Element> copyWithZone() const override;

    std::string className() const override { return "LinkElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<LinkElem>(); }
};

}  // namespace wm
