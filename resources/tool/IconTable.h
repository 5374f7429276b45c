#pragma once
// The icon pictures of the icon control, drawn from the FontAwesome 4.7 font (SIL OFL, Debian's
// fonts-font-awesome): one row per picture name.

#include <vector>

namespace art {

struct IconGlyph {
    const char* name;
    char32_t codepoint = 0;      // FontAwesome glyph; 0 with no text means the neutral mark
    const char* text = nullptr;  // drawn in the sans face instead of a glyph ("3G", the cent sign)
    double turn = 0;             // clockwise, in degrees (the font has no diagonal arrows)
    bool outline = false;        // stroke the glyph's outline instead of filling it
    char32_t badge = 0;          // a small second glyph at the lower right
};

// Size of the icon pictures: the largest fixed size of the icon control.
inline constexpr int kIconSize = 75;

const std::vector<IconGlyph>& iconGlyphs();

}  // namespace art
