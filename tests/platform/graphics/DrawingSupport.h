/*
 * Lets a test turn a drawing callback into an image and then judge the result by its pixels. A
 * typical check calls render(), then either compares single colours with colorNear() or reduces
 * the image to a box with darkPixels(). The functions are inline, so several test files can
 * include them without clashing at link time.
 */
#pragma once
// Small helpers for the graphics tests: draw into an offscreen image, compare colours with a
// tolerance, find where the dark pixels are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace ui::testing {

inline ImagePtr render(Size size, const std::function<void(GraphicsContext&)>& draw,
                       Color background = Color::clear(), float scale = 1) {
    beginImageContext(size, false, scale);
    GraphicsContext* ctx = currentContext();
    if (!background.isClear()) {
        // The fill colour is still the background when draw starts, so a callback that fills
        // without choosing a colour leaves no visible mark.
        ctx->setFillColor(background);
        ctx->fillRect({0, 0, size.width, size.height});
    }
    draw(*ctx);
    // Has to come before endImageContext(), while the drawing context is still the current one.
    ImagePtr image = imageFromCurrentImageContext();
    endImageContext();
    return image;
}

inline ::testing::AssertionResult colorNear(Color actual, Color expected, float tolerance = 2.0f / 255) {
    // The largest difference over the four channels decides, so errors do not add up. The default
    // tolerance allows two steps of an 8-bit channel.
    float d = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                        std::fabs(actual.b - expected.b), std::fabs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ", " << actual.a << "), expected (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

struct PixelBox {
    // The minimums start above and the maximums below any real pixel, so the first dark pixel sets
    // all four. Both ends are inclusive: columns 3 to 6 have their middle at 4.5. Check empty()
    // before using the middles.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
    bool empty() const { return count == 0; }
    float midX() const { return (minX + maxX) / 2.0f; }
    float midY() const { return (minY + maxY) / 2.0f; }
};

// The alpha test keeps clear pixels out, since their colour channels may well be 0.
inline bool isDark(Color c) { return c.a > 0.5f && (c.r + c.g + c.b) / 3 < 0.5f; }

// The bounding box of the dark pixels inside `region` (pixels), and how many there are.
inline PixelBox darkPixels(const Image& image, int x0, int y0, int x1, int y1) {
    PixelBox box;
    // The region is cut to the image, and x1 and y1 themselves are excluded.
    for (int y = std::max(0, y0); y < std::min(y1, image.pixelHeight()); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, image.pixelWidth()); ++x) {
            if (!isDark(image.pixelAt(x, y))) continue;
            box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
            ++box.count;
        }
    return box;
}

inline PixelBox darkPixels(const Image& image) {
    return darkPixels(image, 0, 0, image.pixelWidth(), image.pixelHeight());
}

// A path in the temporary folder that no other test process uses.
inline std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("wm-graphics-" + std::to_string(getpid()) + "-" + name))
        .string();
}

}  // namespace ui::testing
