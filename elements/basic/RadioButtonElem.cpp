#include "elements/basic/RadioButtonElem.h"

namespace wm {

namespace {
const TwoStateElem::Look kRadioButtonLook{"Radio Button", "pal_obj_radio.png", "obj_radio_on.png",
                                          "obj_radio_off.png", "Radio Button Text"};
}  // namespace

RadioButtonElem::RadioButtonElem() : TwoStateElem(kRadioButtonLook) {}

}  // namespace wm
