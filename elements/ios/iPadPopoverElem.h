#pragma once
// An iPad popover: a white box under a grey 40-point title bar with its centred title, a line
// under the bar, and an arrow on the side that activeTabIndex names (0 up, 1 right, 2 down,
// 3 left). The title is Helvetica 16 whatever the font size.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class iPadPopoverElem : public ElementClassOf<iPadPopoverElem, ElementKind::iPadPopover> {
  public:
    iPadPopoverElem();

    std::shared_ptr<TintedUIImageView> iPadPopOverTopLine;
    std::shared_ptr<TintedUIImageView> iPadPopOverRightLine;
    std::shared_ptr<TintedUIImageView> iPadPopOverBottomLine;
    std::shared_ptr<TintedUIImageView> iPadPopOverLeftLine;
    std::shared_ptr<TintedUIImageView> iPadPopOverDividerLine;
    std::shared_ptr<TintedUIImageView> iPadPopOverArea;
    std::shared_ptr<ui::ImageView> iPadPopOverArrow;
    std::shared_ptr<ui::ImageView> titleGreyAreaView;
    std::shared_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> direction;  // the "Direction:" row's value while the popover shows
    // The side names by index; never stored.
    const std::vector<std::string> directionStrings{"Up", "Right", "Down", "Left"};

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    // An index outside 0..3 is put to 0 first (no undo entry).
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // Tag 99: the title, logged before and after, shown at once.
    void textFieldDidEndEditing(ui::TextField& field);
    // One active-index entry per step the slider crosses, none for movement within a step.
    void sliderChanged(ui::Slider& slider);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    // An index outside 0..3 resets the arrow's turn and leaves its picture and frame.
    void placeArrow();
    // The five lines that take the border colour.
    std::array<std::shared_ptr<TintedUIImageView>, 5> lines() const {
        return {iPadPopOverTopLine, iPadPopOverBottomLine, iPadPopOverLeftLine, iPadPopOverDividerLine,
                iPadPopOverRightLine};
    }
};

}  // namespace wm
