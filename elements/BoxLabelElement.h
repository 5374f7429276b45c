#pragma once
// What the push button and the input box share: a box with a 3-point outline and one label of
// the element's text, inset 5 points at the left, and the box rows of the popover. They differ in
// the box's background, the label's alignment and the text row's placeholder.

#include <memory>
#include <string>

#include "elements/BoxPieces.h"
#include "elements/PieceViews.h"
#include "model/Element.h"
#include "platform/graphics/Font.h"

namespace wm {

struct BoxLabelStyle {
    std::string background;
    ui::TextAlignment alignment;
    std::string placeholder;
};

class BoxLabelElement : public Element {
  public:
    BoxPieces box;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override { box.startResizing(); }
    void endResizing() override { box.endResizing(*this); }
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    explicit BoxLabelElement(BoxLabelStyle style) : style_(std::move(style)) {}
    // The label under the name its class gives it.
    virtual std::shared_ptr<ui::Label>& label() = 0;
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }

  private:
    BoxLabelStyle style_;
};

}  // namespace wm
