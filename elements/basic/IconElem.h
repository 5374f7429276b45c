#pragma once
// One of 120 built-in icons, at one of three fixed square sizes or at a free size. The icon is
// stored by its index into the icon table, so the table's order is part of the file format; the
// size code lives in `thickness`: 1 large, 2 medium, 3 small, 0 free.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elements/ElementClassOf.h"

namespace wm {

class IconElem : public ElementClassOf<IconElem, ElementKind::Icon> {
  public:
    static constexpr int kIconCount = 120;
    // thickness: the segment's size code.
    static constexpr int kLarge = 1, kMedium = 2, kSmall = 3, kCustom = 0;

    IconElem();

    std::shared_ptr<ui::ImageView> iconArea;  // while the view is built
    // The icon table, in stored-index order.
    static const std::vector<std::string>& iconTable();
    // Every icon element's list is the table: one list for all, not a copy each.
    const std::vector<std::string>& iconFilenames = iconTable();
    // The picture of activeTabIndex; none for an index the table does not have.
    void reloadImage();
    // thickness truncated to a whole code; kCustom for anything outside 0..3.
    int sizeCode() const;
    // The side of a fixed code's square, 0 for the free size and unknown codes.
    static float sideFor(int code);

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void setResizeFrameDisplay() override;
    bool canResizeWithMarker(ResizeMarker marker) const override;
    void doActiveIndex(std::int32_t index) override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

    // The chooser's button b: its tag is the icon, logged before and after.
    void iconButtonClick(ui::Button& button);
    // The size control: segment + 1, "Cust" giving 0; the code and the rectangle logged before
    // and after.
    void segmentChanged(ui::SegmentedControl& control);

    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Placement; }
    void copyExtraFieldsTo(Element& copy) const override;
};

}  // namespace wm
