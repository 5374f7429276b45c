#pragma once
// A segmented control: a white bar cut into equal segments, one per item of its comma-list text,
// each with a centred title, divider lines between them and the selected segment on light grey.
// The background colour tints the selected segment only; the first divider is the left edge.

#include <memory>
#include <vector>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class SegmentedControlElem : public ElementClassOf<SegmentedControlElem, ElementKind::SegmentedControl> {
  public:
    SegmentedControlElem();

    std::shared_ptr<TintedUIImageView> segmentedControlTopLine;
    std::shared_ptr<TintedUIImageView> segmentedControlRightLine;
    std::shared_ptr<TintedUIImageView> segmentedControlBottomLine;
    std::shared_ptr<TintedUIImageView> segmentedControlLeftLine;  // never built: divider 0 is the edge
    std::shared_ptr<ui::ImageView> segmentedControlArea;          // never tinted
    std::shared_ptr<TintedUIImageView> segmentedControlSelectedArea;
    std::vector<std::shared_ptr<ui::Label>> segmentedControlLabels;                // one per item
    std::vector<std::shared_ptr<TintedUIImageView>> segmentedControlDividerLines;  // one per item
    std::weak_ptr<ui::Label> activeTab;  // the index row's value label while the popover shows
    std::weak_ptr<ui::TextField> fontTextField;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void createLabelsAndDividers() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

    // The "Tab:" slider: the segment of the slider's band is selected at once, not logged.
    void sliderChanged(ui::Slider& slider);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    ui::Rect selectedAreaFrame() const;
};

}  // namespace wm
