#pragma once
// An invisible hot spot that carries only a page link. While the page is edited it shows as a
// translucent green box; in presentation, in exported pictures and in PDF pages it is clear.

#include <memory>

#include "elements/ElementClassOf.h"

namespace wm {

class PageLinkAreaElem : public ElementClassOf<PageLinkAreaElem, ElementKind::PageLinkArea> {
  public:
    PageLinkAreaElem();

    // The box's colour while the page is edited.
    static ui::Color editingColor() { return ui::Color::rgba(0, 1, 0, 0.2f); }

    std::shared_ptr<ui::View> pageLinkArea() const override;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    // The link row alone; its value shows "0" for no link.
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    void linkSliderChanged(ui::Slider& slider);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Placement; }

  private:
    std::shared_ptr<ui::ImageView> pageLinkArea_;
};

}  // namespace wm
