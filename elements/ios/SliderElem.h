#pragma once
// An iOS slider: a thin track whose first half is filled (the background colour tints it) and
// whose second half is white, a knob on its middle. Turned vertical it swaps width and height;
// either way only the two markers at the ends of the track are offered.

#include <array>
#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class SliderElem : public ElementClassOf<SliderElem, ElementKind::Slider> {
  public:
    SliderElem();

    std::shared_ptr<TintedUIImageView> sliderTopLine;
    std::shared_ptr<TintedUIImageView> sliderRightLine;
    std::shared_ptr<TintedUIImageView> sliderBottomLine;
    std::shared_ptr<TintedUIImageView> sliderLeftLine;
    std::shared_ptr<ui::ImageView> sliderArea;  // the white half, never tinted
    std::shared_ptr<TintedUIImageView> sliderDarkArea;
    std::shared_ptr<ui::ImageView> sliderKnob;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    // Swaps the sides; the caller lays out.
    void doRotate() override;
    // Never when locked; every marker inside a group; otherwise only the two ends of the track.
    bool canResizeWithMarker(ResizeMarker marker) const override;
    // The base's markers, then only the two at the ends of the track shown.
    void setResizeFrameDisplay() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // One rotate entry, after the change.
    void switchChanged(ui::Switch& control);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Colours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    std::array<std::shared_ptr<TintedUIImageView>, 4> lines() const {
        return {sliderTopLine, sliderBottomLine, sliderLeftLine, sliderRightLine};
    }
    bool isLengthMarker(ResizeMarker marker) const;
    // The middle markers (all markers, the shown ones brought to the front): only the ends of the
    // track shown.
    void showLengthMarkers(bool allMarkers);
};

}  // namespace wm
