// The one landscape rule: 3 and 4 are landscape, 1 and 2 portrait, and a number the platform
// should never give reads as upright.

#include <gtest/gtest.h>

#include <vector>

#include "model/InterfaceOrientation.h"

namespace wm {
namespace {

TEST(InterfaceOrientation, OnlyThreeAndFourAreLandscape) {
    struct Case {
        int value;
        InterfaceOrientation orientation;
        bool landscape;
    };
    const std::vector<Case> cases = {
        {1, InterfaceOrientation::Portrait, false},     {2, InterfaceOrientation::PortraitUpsideDown, false},
        {3, InterfaceOrientation::LandscapeLeft, true}, {4, InterfaceOrientation::LandscapeRight, true},
        {0, InterfaceOrientation::Portrait, false},     {5, InterfaceOrientation::Portrait, false},
        {-3, InterfaceOrientation::Portrait, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(interfaceOrientationFrom(c.value), c.orientation);
        EXPECT_EQ(isLandscape(c.value), c.landscape);
        EXPECT_EQ(isLandscape(c.orientation), c.landscape);
    }
}

}  // namespace
}  // namespace wm
