#pragma once
// An iOS on/off switch: a white box whose selected part (60 % of the width, left when on, right
// when off) carries the word of its state, with a divider at the selected part's inner edge. The
// text is always the word of the state.

#include <array>
#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class OnOffSwitchElem : public ElementClassOf<OnOffSwitchElem, ElementKind::OnOffSwitch> {
  public:
    OnOffSwitchElem();

    std::shared_ptr<TintedUIImageView> onOffSwitchTopLine;
    std::shared_ptr<TintedUIImageView> onOffSwitchRightLine;
    std::shared_ptr<TintedUIImageView> onOffSwitchBottomLine;
    std::shared_ptr<TintedUIImageView> onOffSwitchLeftLine;
    std::shared_ptr<TintedUIImageView> onOffSwitchMidLine;
    std::shared_ptr<TintedUIImageView> onOffSwitchArea;
    std::shared_ptr<ui::ImageView> onOffSwitchSelectedArea;  // never tinted
    std::shared_ptr<ui::Label> onOffSwitchLabel;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows

    static const char* wordFor(bool on) { return on ? "On" : "Off"; }
    // The colour of the word: the text colour when one is chosen, else the state's own.
    ui::Color wordColour() const;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    // The selected part's picture, the word and the label colour of the state; the next layout
    // shows the word and moves the selected part.
    void doOnOff() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // One on/off entry, after the change.
    void switchChanged(ui::Switch& control);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    // The five lines that take the border colour.
    std::array<std::shared_ptr<TintedUIImageView>, 5> lines() const {
        return {onOffSwitchTopLine, onOffSwitchBottomLine, onOffSwitchLeftLine, onOffSwitchMidLine,
                onOffSwitchRightLine};
    }
};

}  // namespace wm
