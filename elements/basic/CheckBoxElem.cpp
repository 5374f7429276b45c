/*
 * Supplies the two-state base with the check box's wording and its on and off pictures.
 */
#include "elements/basic/CheckBoxElem.h"

namespace wm {

namespace {
const TwoStateElem::Look kCheckBoxLook{"Check Box", "obj_checkbox_on.png", "obj_checkbox_off.png",
                                       "Check Box Text"};
}  // namespace

CheckBoxElem::CheckBoxElem() : ElementClassOf(kCheckBoxLook) {}

}  // namespace wm
