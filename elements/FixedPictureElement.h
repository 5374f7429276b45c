#pragma once
// The base of the classes that show one picture stretched over the element: the map, the cover
// flow, the scratch-out, the red X, the calendar, the brackets, and the chart and shape, which
// choose their picture by index from a table. No text, no colours; the popover offers the class's
// own row, if any, and the page link.

#include <memory>
#include <string>
#include <vector>

#include "elements/PieceViews.h"
#include "model/Element.h"

namespace wm {

class FixedPictureElement : public Element {
  public:
    void constructView() override;
    void destroyView() override;
    void resize() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // Name, controller, page, rectangle, lock and page link; a class that chooses by index or
    // flips adds its field.

    // The picture of the stored index, for a class with a table; an index outside it changes
    // nothing.
    void switchImage();

  protected:
    // One picture, or a table to choose from by activeTabIndex (the first is shown at build).
    using Pictures = std::vector<std::string>;
    explicit FixedPictureElement(Pictures pictures) : pictures_(std::move(pictures)) {}
    bool choosesByIndex() const { return pictures_.size() > 1; }
    virtual void addOwnRows(ElementPropertiesViewController& popover) { (void)popover; }
    CopiedFields copiedFields() const override { return CopiedFields::Placement; }

    std::shared_ptr<ui::ImageView> pictureArea_;

  private:
    std::vector<std::string> pictures_;
};

}  // namespace wm
