// The window host's rules: its fit to a smaller display (the device screen shrinks as a whole to
// fit the display's usable area and its own frame, and never grows) and its turn key.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/host/DeviceTurn.h"
#include "platform/host/WindowFit.h"

namespace ui {
namespace {

TEST(WindowFit, TheWholeScreenFitsTheDisplayInBothOrientations) {
    struct Case {
        const char* what;
        Size content, display, frame;
        float scale;
    };
    const std::vector<Case> cases = {
        {"landscape on its own size", {1024, 768}, {1024, 768}, {}, 1},
        {"portrait on a landscape display", {768, 1024}, {1024, 768}, {}, 0.75f},
        {"portrait with a title bar", {768, 1024}, {1024, 768}, {0, 24}, 744.0f / 1024},
        {"landscape with a title bar", {1024, 768}, {1024, 768}, {0, 24}, 744.0f / 768},
        {"a narrow display", {1024, 768}, {800, 1280}, {}, 800.0f / 1024},
        {"a large display never enlarges", {1024, 768}, {2560, 1440}, {}, 1},
        {"no display reported", {1024, 768}, {0, 0}, {}, 1},
        {"no content yet", {0, 0}, {1024, 768}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float scale = windowFitScale(c.content, c.display, c.frame);
        EXPECT_FLOAT_EQ(scale, c.scale);
        EXPECT_LE(c.content.width * scale, std::max(c.display.width, c.content.width));
    }
}

// Each press swaps portrait and landscape, and four presses visit all four orientations.
TEST(DeviceTurn, EachPressTurnsAQuarterAndFourComeBack) {
    const auto landscape = [](int o) { return o == 3 || o == 4; };
    for (int start : {1, 2, 3, 4}) {
        SCOPED_TRACE(start);
        std::vector<int> seen;
        int o = start;
        for (int press = 0; press < 4; ++press) {
            const int next = nextDeviceOrientation(o);
            EXPECT_NE(landscape(next), landscape(o));
            seen.push_back(next);
            o = next;
        }
        EXPECT_EQ(o, start);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    }
    // Anything else starts upright.
    EXPECT_EQ(nextDeviceOrientation(0), 1);
}

}  // namespace
}  // namespace ui
