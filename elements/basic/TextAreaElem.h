#pragma once
// A bordered box of multi-line text: a text view under four 3-point border lines. The text view
// takes the background colour itself, so only the lines carry colour layers.

#include <array>
#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class TextAreaElem : public ElementClassOf<TextAreaElem, ElementKind::TextArea> {
  public:
    TextAreaElem();

    std::shared_ptr<TintedUIImageView> textAreaTopLine;
    std::shared_ptr<TintedUIImageView> textAreaRightLine;
    std::shared_ptr<TintedUIImageView> textAreaBottomLine;
    std::shared_ptr<TintedUIImageView> textAreaLeftLine;
    std::shared_ptr<ui::TextView> textAreaView;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }

  private:
    std::array<std::shared_ptr<TintedUIImageView>, 4> lines() const {
        return {textAreaTopLine, textAreaRightLine, textAreaBottomLine, textAreaLeftLine};
    }
};

}  // namespace wm
