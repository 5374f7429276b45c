/*
 * Converts hue, saturation and brightness to RGB by the six-sector method.
 */
#include "platform/base/Color.h"

#include <cmath>

namespace ui {

Color Color::hsb(float h, float s, float v, float a) {
    h = h - std::floor(h);
    float sector = h * 6;
    // Rounding can lift a tiny negative hue to exactly 1, giving sector 6; the remainder turns it
    // into 0, red.
    int i = static_cast<int>(sector) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

}  // namespace ui
