#pragma once
// A straight arrow in one of four angles (activeTabIndex: 0 horizontal, 1 rising, 2 falling,
// 3 vertical), with a head at its first end (isOn), at its second (isRotated), both or none. The
// line and the container of the two heads are framed upright and then turned into place. The
// angle decides the two end markers it offers and which size field may be typed.

#include <cstdint>
#include <memory>

#include "elements/ElementClassOf.h"

namespace wm {

class ArrowElem : public ElementClassOf<ArrowElem, ElementKind::Arrow> {
  public:
    static constexpr float kThicknessBox = 48;  // the cross size of a horizontal or vertical arrow

    ArrowElem();

    std::shared_ptr<ui::ImageView> arrowLineView;
    std::shared_ptr<ui::ImageView> arrowLeft;   // the first head
    std::shared_ptr<ui::ImageView> arrowRight;  // the second head
    std::shared_ptr<ui::View> arrowHeadView;    // holds both heads; placed and turned as one

    void constructView() override;
    void destroyView() override;
    void resize() override;
    // The size for the new angle, its length read with the angle still stored; callers store the
    // angle after.
    void doActiveIndex(std::int32_t index) override;
    bool canResizeWithMarker(ResizeMarker marker) const override;
    void setResizeFrameDisplay() override;
    // The ends keep the ratio of width to height; a member of a group stretches with it instead.
    void resizeWithMarker(ResizeMarker marker, ui::Point byPoint) override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

    // The angle buttons (tag = angle): logged before and after, the size fields shown for it.
    void angleButtonClick(int tag);
    // The head buttons: tag 0 the first head, 1 the second; one entry after the change.
    void headButtonClick(int tag);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Placement; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    bool isEndMarker(ResizeMarker marker) const;
    void showOnlyEndMarkers();
    void layOutPieces();
};

}  // namespace wm
