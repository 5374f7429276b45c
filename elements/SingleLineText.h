#pragma once
// The base of the one-line text classes (titles, link bar, bread crumbs): one left-aligned label
// on the element's own rectangle, showing the text's display form in the text colour. The classes
// differ only in their defaults and in the style they give here.

#include <memory>
#include <string>

#include "canvas/PropertyRow.h"
#include "elements/PieceViews.h"
#include "model/Element.h"

namespace wm {

struct SingleLineStyle {
    const char* separator = nullptr;  // what a comma shows as; none shows the text unchanged
    const char* placeholder = "";
    RowTextKind textKind = RowTextKind::Plain;
};

class SingleLineText : public Element {
  public:
    // The text with every comma shown as the separator; items are not trimmed and empty ones count.
    static std::string displayForm(const std::string& text, const char* separator);

    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows

    void constructView() override;
    void destroyView() override;
    // The label keeps the rectangle at rest while a marker is dragged.
    void resize() override;
    // Text, Font Size and Link To Page; the text colour alone.
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    explicit SingleLineText(SingleLineStyle style) : style_(style) {}
    std::shared_ptr<ui::Label> label_;

  private:
    SingleLineStyle style_;
};

}  // namespace wm
