#pragma once
// The one place that says which installed face stands for each font name the code uses.

#include <string>

namespace ui {

struct FontFace {
    std::string family;
    bool bold = false;
    bool italic = false;
};

class FontTable {
  public:
    // The plain sans face for names the table does not know.
    static FontFace faceFor(const std::string& name);
};

}  // namespace ui
