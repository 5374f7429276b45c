#pragma once
// A navigation-bar back button: a white box closed by a top, a bottom and one straight side
// line, an arrow end on the other side, and the text. Flipped (isOn), the arrow end moves to
// the right, turned by a half turn, and the side line to the left. Only the text takes a colour.

#include <memory>

#include "elements/ElementClassOf.h"

namespace wm {

class BackButtonElem : public ElementClassOf<BackButtonElem, ElementKind::BackButton> {
  public:
    BackButtonElem();

    std::shared_ptr<ui::ImageView> backButtonTopLine;
    std::shared_ptr<ui::ImageView> backButtonRightLine;  // the straight side
    std::shared_ptr<ui::ImageView> backButtonBottomLine;
    std::shared_ptr<ui::ImageView> backButtonLeftLine;  // the arrow end
    std::shared_ptr<ui::ImageView> backButtonArea;
    std::shared_ptr<ui::Label> backButtonLabel;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // The "Flip:" switch: isOn from the switch, one entry after the change, then the layout.
    void switchChanged(ui::Switch& control);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;
};

}  // namespace wm
