#pragma once
// The fifty colours that an element's colour indexes 1 to 50 choose, in ten runs of five (one
// column each of the popover's swatch grid).

#include "platform/base/Color.h"

namespace wm {

class ElementColorTable {
  public:
    static constexpr int kCount = 50;

    // The colour of index 1..50; black for every other index.
    static ui::Color colorAt(int index);
};

}  // namespace wm
