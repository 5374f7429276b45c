/*
 * Shows one of five shape pictures, picked by activeTabIndex. A popover button's tag goes to
 * shapeButtonClick, which stores it and then has the base swap the picture. Loading runs the base
 * decoder first, so that the name and palette picture set afterwards are the ones that stay.
 */
#include "elements/basic/GeoShapesElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PropertyRow.h"
#include "platform/graphics/Image.h"

namespace wm {

GeoShapesElem::GeoShapesElem()
    : ElementClassOf(Pictures{"obj_shape_circle.png", "obj_shape_rectangle.png", "obj_shape_triangle.png",
                              "obj_shape_diamond.png", "obj_shape_star.png"}) {
    size = {150, 150};
    activeTabIndex = 0;
}

void GeoShapesElem::shapeButtonClick(int tag) {
    activeTabIndex = tag;
    switchImage();
}

// The palette picture and the display name are this class's whatever the file says.
void GeoShapesElem::initWithCoder(ui::Decoder& decoder) {
    FixedPictureElement::initWithCoder(decoder);
    takeNameAndPicture();
}

// The buttons follow the order of the constructor's pictures, because the tag indexes that list:
// tag 3 is the diamond in both.
void GeoShapesElem::addOwnRows(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(PropertyRow::pictureButtonsRow(
        "Shape:",
        {"popover_shapes_circle.png", "popover_shapes_rect.png", "popover_shapes_triangle.png",
         "popover_shapes_diamond.png", "popover_shapes_star.png"},
        [weak = weak_from_this()](int tag) {
            if (auto self = std::static_pointer_cast<GeoShapesElem>(weak.lock())) self->shapeButtonClick(tag);
        }));
}

}  // namespace wm
