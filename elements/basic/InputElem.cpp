/*
 * Hands a fixed box style to BoxLabelElement and sets the starting size, font size and text.
 */
#include "elements/basic/InputElem.h"

namespace wm {

namespace {
const BoxLabelStyle kInputElemStyle{"whitebackground.png", ui::TextAlignment::Left, "Input Text"};
}  // namespace

InputElem::InputElem() : ElementClassOf(kInputElemStyle) {
    fontSize = 16;
    size = {100, 26};
    text = "Input";
}

}  // namespace wm
