#pragma once
// An iOS tool or title bar: a lighter upper and a darker lower half with a centred white title in
// the bold system font. It takes no colours.

#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class ToolBarElem : public ElementClassOf<ToolBarElem, ElementKind::ToolBar> {
  public:
    ToolBarElem();

    std::shared_ptr<TintedUIImageView> toolBarElemArea;
    std::shared_ptr<TintedUIImageView> toolBarElemDarkArea;
    std::shared_ptr<ui::Label> toolBarElemLabel;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    // The colour indexes travel with the copy although the bar does not draw them.
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
};

}  // namespace wm
