#pragma once
// What the phone and tablet tab bars share: a grey bar in a 3-point outline with one tab per item
// of the comma-list text, each with a title in the lower half and an icon above it, the selected
// tab on white; activeTabIndex is the selected tab, isOn whether the icons show. The bars differ
// in where their tabs stand and in the dividers between them.

#include <memory>

#include "elements/PieceViews.h"
#include "elements/ios/TabItemPieces.h"
#include "model/Element.h"

namespace wm {

class TabBarBase : public Element {
  public:
    std::weak_ptr<ui::Label> activeTab;  // the index row's value label while the popover shows
    std::weak_ptr<ui::TextField> fontTextField;

    void constructView() override;
    void destroyView() override;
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
    enum class Dividers { None, BetweenTabs };
    explicit TabBarBase(Dividers dividers);

    // The pieces under the names each bar gives them.
    virtual TabBarPieceRefs pieces() = 0;
    virtual ui::Rect selectedAreaFrame() const = 0;

    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    Dividers dividers_;
};

}  // namespace wm
