#pragma once
// The four ways the device is held, numbered as the platform reports them, and the one rule
// that tells landscape from portrait: 3 and 4 are landscape, 1 and 2 portrait. Every layout
// decision of the editor goes through isLandscape.

namespace wm {

enum class InterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

// A number the platform gave; anything outside 1 to 4 reads as upright.
constexpr InterfaceOrientation interfaceOrientationFrom(int value) {
    return value >= 1 && value <= 4 ? static_cast<InterfaceOrientation>(value)
                                    : InterfaceOrientation::Portrait;
}

constexpr bool isLandscape(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::LandscapeLeft ||
           orientation == InterfaceOrientation::LandscapeRight;
}

constexpr bool isLandscape(int platformOrientation) {
    return isLandscape(interfaceOrientationFrom(platformOrientation));
}

}  // namespace wm
