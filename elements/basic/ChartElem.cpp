/*
 * Keeps the chosen chart as an index into the four pictures handed to the base. A popover button
 * sends its tag to chartButtonClick, which stores it and has the base swap the picture.
 */
#include "elements/basic/ChartElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PropertyRow.h"
#include "platform/graphics/Image.h"

namespace wm {

ChartElem::ChartElem()
    : ElementClassOf(Pictures{"obj_bar_horizontal_graph.png", "obj_bar_vert_graph.png", "obj_line_graph.png",
                              "obj_pie_graph.png"}) {
    size = {200, 200};
    activeTabIndex = 0;
}

// switchImage takes no argument, so the index has to be stored before the call.
void ChartElem::chartButtonClick(int tag) {
    activeTabIndex = tag;
    switchImage();
}

// The palette picture and the display name are this class's whatever the file says.
void ChartElem::initWithCoder(ui::Decoder& decoder) {
    FixedPictureElement::initWithCoder(decoder);
    takeNameAndPicture();
}

// The buttons stand in the order of the constructor's pictures, because the tag indexes that list:
// tag 2 is the line chart in both.
void ChartElem::addOwnRows(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(PropertyRow::pictureButtonsRow(
        "Chart:",
        {"popover_bar_horizontal.png", "popover_bar_vert.png", "popover_line.png", "popover_pie.png"},
        [weak = weak_from_this()](int tag) {
            if (auto self = std::static_pointer_cast<ChartElem>(weak.lock())) self->chartButtonClick(tag);
        }));
}

}  // namespace wm
