#pragma once
// A straight rule, horizontal or (isRotated) vertical. Its cross size follows the thickness only
// when the thickness is edited; the rule is always drawn thickness points thick. Outside a group
// only the two end markers resize it.

#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class LineElem : public ElementClassOf<LineElem, ElementKind::Line> {
  public:
    LineElem();

    std::shared_ptr<TintedUIImageView> lineLine;
    std::weak_ptr<ui::TextField> sizeTextField;  // the popover's thickness field while it shows

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void doRotate() override;
    bool canResizeWithMarker(ResizeMarker marker) const override;
    void setResizeFrameDisplay() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // A stored line without a thickness is as thick as its cross size (1 to 50), not invisible.
    void initWithCoder(ui::Decoder& decoder) override;

    // "Vertical:": one undo entry, recorded after the change; only the length stays typeable.
    void switchChanged(ui::Switch& control);
    // The thickness and the cross size together; neither edit is logged for undo.
    void thicknessSliderChanged(ui::Slider& slider);
    void textFieldDidEndEditing(ui::TextField& field);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Colours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    bool isEndMarker(ResizeMarker marker) const;
    // The marker views of the two ends shown and in front, the others hidden.
    void showOnlyEndMarkers();
    void setCrossSize(float crossSize);
};

}  // namespace wm
