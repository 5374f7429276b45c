#pragma once
// The base of the classes that show one fixed picture stretched over the element (the map and
// the cover flow): no text, no colours, no flags; the popover offers the page link alone.

#include <memory>
#include <string>

#include "model/Element.h"

namespace ui {
class ImageView;
}

namespace wm {

class FixedPictureElement : public Element {
  public:
    void constructView() override;
    void destroyView() override;
    void resize() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // Name, controller, page, rectangle, lock and page link.
    std::shared_ptr<Element> copyWithZone() const override;

  protected:
    explicit FixedPictureElement(std::string picture) : picture_(std::move(picture)) {}
    std::shared_ptr<ui::ImageView> pictureArea_;

  private:
    std::string picture_;
};

}  // namespace wm
