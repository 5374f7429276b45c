#pragma once
// The tablet tab bar: a grey bar in a 3-point outline with tabs 75 points wide, side by side in
// its middle between thin dividers, each with a title in the lower half and an icon above it; the
// selected tab stands on white. Text, index and icons switch as in the phone tab bar.

#include <memory>
#include <vector>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"
#include "elements/ios/TabBarBase.h"

namespace wm {

class iPadTabBarElem : public ElementClassOf<iPadTabBarElem, ElementKind::iPadTabBar, TabBarBase> {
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

    void resize() override;

  protected:
    TabBarPieceRefs pieces() override;
    ui::Rect selectedAreaFrame() const override;

  private:
    // Where tab 0 starts before the marker adjustment: the tabs are centred on the bar.
    float firstTabX() const;
};

}  // namespace wm
