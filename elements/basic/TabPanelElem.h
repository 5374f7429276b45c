#pragma once
// A tabbed panel: a white panel with a row of equal tabs along its top, one per item of its
// comma-list text, each item at its tab's left. The other tabs are grey and sit on a tab line;
// the active tab is white, a little taller, and covers the line so it opens into the panel.

#include <memory>
#include <vector>

#include "canvas/TintedUIImageView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementClassOf.h"

namespace wm {

class TabPanelElem : public ElementClassOf<TabPanelElem, ElementKind::TabPanel> {
  public:
    TabPanelElem();

    // The panel ("whitebackground.png") and its four lines; the right line runs from its own top
    // to the content's bottom edge.
    BoxPieces box;
    std::shared_ptr<TintedUIImageView> tabPanelActiveTab;    // white, takes the background colour
    std::shared_ptr<TintedUIImageView> tabPanelTabLine;      // under the tabs
    std::vector<std::shared_ptr<ui::Label>> tabPanelLabels;  // one per item
    std::vector<std::shared_ptr<TintedUIImageView>> tabPanelDividerLines;  // at each tab's left edge
    std::vector<std::shared_ptr<TintedUIImageView>> tabPanelTabs;          // grey, never tinted
    std::weak_ptr<ui::Label> activeTab;  // the "Tab:" row's value while the popover shows
    std::weak_ptr<ui::TextField> fontTextField;

    void constructView() override;
    void createLabelsAndDividers() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // The "Tab:" row: the chosen tab comes forward at once; no undo entry.
    void sliderChanged(ui::Slider& slider);

    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    float tabWidth() const;
    ui::Rect activeTabFrame() const;
    void forEachLine(void (*fn)(TintedUIImageView&)) const;
};

}  // namespace wm
