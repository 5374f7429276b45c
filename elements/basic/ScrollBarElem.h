#pragma once
// A scroll bar, horizontal or (isRotated) vertical: a white track in four border lines, and a
// thumb, a grey area in four lines of its own, over the first 30 % of the track. The background
// colour tints the thumb, the border colour all eight lines; the track is never tinted.

#include <array>
#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class ScrollBarElem : public ElementClassOf<ScrollBarElem, ElementKind::ScrollBar> {
  public:
    ScrollBarElem();

    std::shared_ptr<TintedUIImageView> scrollBarTopOuterLine;
    std::shared_ptr<TintedUIImageView> scrollBarRightOuterLine;
    std::shared_ptr<TintedUIImageView> scrollBarBottomOuterLine;
    std::shared_ptr<TintedUIImageView> scrollBarLeftOuterLine;
    std::shared_ptr<ui::ImageView> scrollBarOuterArea;
    std::shared_ptr<TintedUIImageView> scrollBarTopInnerLine;
    std::shared_ptr<TintedUIImageView> scrollBarRightInnerLine;
    std::shared_ptr<TintedUIImageView> scrollBarBottomInnerLine;
    std::shared_ptr<TintedUIImageView> scrollBarLeftInnerLine;
    std::shared_ptr<TintedUIImageView> scrollBarInnerArea;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void doRotate() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

    // "Vertical:": one undo entry, recorded after the change.
    void switchChanged(ui::Switch& control);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Colours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    // The eight lines in the order they take their colour: top, bottom, left, right of the
    // track, then of the thumb.
    std::array<TintedUIImageView*, 8> lines() const;
    void layoutThumb();
};

}  // namespace wm
