#pragma once
// A web page's navigation bar: a grey bar cut into equal cells, one per item of its comma-list
// text, each item centred in its cell, the active cell white.

#include <memory>
#include <vector>

#include "canvas/TintedUIImageView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementClassOf.h"

namespace wm {

class NavBarElem : public ElementClassOf<NavBarElem, ElementKind::NavBar> {
  public:
    NavBarElem();

    // The bar ("greybackground.png") and its top, right and bottom lines; it has no left line,
    // divider 0 stands at its left edge.
    BoxPieces box;
    std::shared_ptr<ui::ImageView> navBarSelectedArea;                   // white, never tinted
    std::vector<std::shared_ptr<ui::Label>> navBarLabels;                // one per item
    std::vector<std::shared_ptr<TintedUIImageView>> navBarDividerLines;  // at each cell's left edge
    std::weak_ptr<ui::Label> activeTab;  // the "Tab:" row's value while the popover shows
    std::weak_ptr<ui::TextField> fontTextField;

    void constructView() override;
    void createLabelsAndDividers() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // The "Tab:" row: the chosen cell turns white at once; no undo entry.
    void sliderChanged(ui::Slider& slider);

    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    float cellWidth() const;
    ui::Rect selectedAreaFrame() const;
};

}  // namespace wm
