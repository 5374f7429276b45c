#pragma once
// The tablet tab bar: a grey bar in a 3-point outline with tabs 75 points wide, side by side in
// its middle between thin dividers, each with a title in the lower half and an icon above it; the
// selected tab stands on white. Text, index and icons switch as in the phone tab bar.

#include <memory>
#include <vector>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"
#include "elements/basic/TabItemPieces.h"

namespace ui {
class ImageView;
class Label;
class Slider;
class Switch;
class TextField;
}  // namespace ui

namespace wm {

class iPadTabBarElem : public ElementClassOf<iPadTabBarElem, ElementKind::iPadTabBar> {
  public:
    iPadTabBarElem();

    std::shared_ptr<TintedUIImageView> iPadTabBarTopLine;
    std::shared_ptr<TintedUIImageView> iPadTabBarRightLine;
    std::shared_ptr<TintedUIImageView> iPadTabBarBottomLine;
    std::shared_ptr<TintedUIImageView> iPadTabBarLeftLine;
    std::shared_ptr<TintedUIImageView> iPadTabBarArea;
    std::shared_ptr<ui::ImageView> iPadTabBarSelectedArea;                   // never tinted
    std::vector<std::shared_ptr<ui::Label>> iPadTabBarLabels;                // one per item, in item order
    std::vector<std::shared_ptr<TintedUIImageView>> iPadTabBarDividerLines;  // one more than the items
    std::vector<std::shared_ptr<ui::ImageView>> iPadTabBarIcons;             // one per item, never tinted
    std::weak_ptr<ui::Label> activeTab;  // the index row's value label while the popover shows
    std::weak_ptr<ui::TextField> fontTextField;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void doOnOff() override;
    void createLabelsAndDividers() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

    // The "Tab:" slider: the tab of the slider's band is selected at once, not logged.
    void sliderChanged(ui::Slider& slider);
    // "Show Icons:", logged once after the change.
    void switchChanged(ui::Switch& control);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    TabBarPieceRefs pieces();
    // Where tab 0 starts before the marker adjustment: the tabs are centred on the bar.
    float firstTabX() const;
    ui::Rect selectedAreaFrame() const;
};

}  // namespace wm
