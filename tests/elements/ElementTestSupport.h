#pragma once
// Helpers the element class tests share.

#include "model/Element.h"

namespace wm::testing {

// Sets every stored field of the base element to a value no class starts with.
inline void giveEveryField(Element& e) {
    e.position = {7.5f, 9};
    e.size = {123, 45};
    e.text = "Edited";
    e.fontSize = 21;
    e.thickness = 9;
    e.isOn = false;
    e.isRotated = true;
    e.isLocked = true;
    e.activeTabIndex = 4;
    e.name = "Renamed";
    e.textColor = 3;
    e.borderColor = 4;
    e.bgColor = 5;
    e.linkPage = 2;
}

}  // namespace wm::testing
