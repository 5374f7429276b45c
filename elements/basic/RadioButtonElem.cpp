/*
 * Gives the two-state base class the names, pictures and text that make it a radio button.
 */
#include "elements/basic/RadioButtonElem.h"

namespace wm {

namespace {
const TwoStateElem::Look kRadioButtonLook{"Radio Button", "obj_radio_on.png", "obj_radio_off.png",
                                          "Radio Button Text"};
}  // namespace

RadioButtonElem::RadioButtonElem() : ElementClassOf(kRadioButtonLook) {}

}  // namespace wm
