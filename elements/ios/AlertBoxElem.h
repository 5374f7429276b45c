#pragma once
// An alert-box mock: a grey box of centred multi-line text inside four plain border lines. No
// palette offers it; it comes only from stored projects and copies of such an element.

#include <array>
#include <memory>

#include "elements/ElementClassOf.h"

namespace wm {

class AlertBoxElem : public ElementClassOf<AlertBoxElem, ElementKind::AlertBox> {
  public:
    AlertBoxElem();

    std::shared_ptr<ui::ImageView> alertBoxTopLine;
    std::shared_ptr<ui::ImageView> alertBoxRightLine;
    std::shared_ptr<ui::ImageView> alertBoxBottomLine;
    std::shared_ptr<ui::ImageView> alertBoxLeftLine;
    std::shared_ptr<ui::TextView> alertBoxView;
    // The two buttons' outlines are declared but never built: nothing shows them.
    std::shared_ptr<ui::ImageView> alertBoxButton1TopLine, alertBoxButton1RightLine,
        alertBoxButton1BottomLine, alertBoxButton1LeftLine, alertBoxButton1View;
    std::shared_ptr<ui::ImageView> alertBoxButton2TopLine, alertBoxButton2RightLine,
        alertBoxButton2BottomLine, alertBoxButton2LeftLine, alertBoxButton2View;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    std::array<std::shared_ptr<ui::ImageView>, 4> lines() const {
        return {alertBoxTopLine, alertBoxRightLine, alertBoxBottomLine, alertBoxLeftLine};
    }
};

}  // namespace wm
