/*
 * Hands the box-and-label base one style shared by all buttons, then sets the starting caption,
 * font size and size.
 */
#include "elements/basic/ButtonElem.h"

namespace wm {

namespace {
const BoxLabelStyle kButtonElemStyle{"greybackground.png", ui::TextAlignment::Center, "Button Text"};
}  // namespace

ButtonElem::ButtonElem() : ElementClassOf(kButtonElemStyle) {
    fontSize = 16;
    size = {80, 26};
    text = "Button";
}

}  // namespace wm
