#pragma once
// The device turn a window host's key (F5) makes: a quarter turn, so that each press shows,
// upright (1), on its left side (3), upside down (2), on its right side (4), and upright again.
// A half turn would show nothing here, where the picture itself never turns.

namespace ui {

inline int nextDeviceOrientation(int orientation) {
    switch (orientation) {
        case 1:
            return 3;
        case 3:
            return 2;
        case 2:
            return 4;
        default:
            return 1;
    }
}

}  // namespace ui
