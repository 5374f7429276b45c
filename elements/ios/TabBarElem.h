#pragma once
// The phone tab bar: its tabs share the bar's width, with no dividers between them.

#include <memory>
#include <vector>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"
#include "elements/ios/TabBarBase.h"

namespace wm {

class TabBarElem : public ElementClassOf<TabBarElem, ElementKind::TabBar, TabBarBase> {
  public:
    TabBarElem();

    std::shared_ptr<TintedUIImageView> tabBarTopLine;
    std::shared_ptr<TintedUIImageView> tabBarRightLine;
    std::shared_ptr<TintedUIImageView> tabBarBottomLine;
    std::shared_ptr<TintedUIImageView> tabBarLeftLine;
    std::shared_ptr<TintedUIImageView> tabBarArea;
    std::shared_ptr<ui::ImageView> tabBarSelectedArea;                   // never tinted
    std::vector<std::shared_ptr<ui::Label>> tabBarLabels;                // one per item, in item order
    std::vector<std::shared_ptr<TintedUIImageView>> tabBarDividerLines;  // this bar draws none
    std::vector<std::shared_ptr<ui::ImageView>> tabBarIcons;             // one per item, never tinted

    void resize() override;

  protected:
    TabBarPieceRefs pieces() override;
    ui::Rect selectedAreaFrame() const override;
};

}  // namespace wm
