#pragma once
// The phone tab bar: a grey bar in a 3-point outline whose tabs share its width, each with a
// title in the lower half and an icon above it; the selected tab stands on white. The text is a
// comma list of the titles, activeTabIndex the selected tab, isOn whether the icons show.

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

class TabBarElem : public ElementClassOf<TabBarElem, ElementKind::TabBar> {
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
    ui::Rect selectedAreaFrame() const;
};

}  // namespace wm
