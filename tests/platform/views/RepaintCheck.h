#pragma once
// Checks a host's back buffer, repainted only where the window was damaged, against the whole
// window drawn afresh with every view drawn.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics/GraphicsContext.h"
#include "platform/host/BackBuffer.h"
#include "platform/views/Window.h"

namespace ui::testing {

// The whole window drawn afresh, every view drawn, as a host would show it.
struct FullDrawing {
    explicit FullDrawing(Window& window) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(window.bounds().width()),
                                             static_cast<int>(window.bounds().height()));
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        {
            GraphicsContext ctx(cr);
            window.draw(ctx);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    ~FullDrawing() { cairo_surface_destroy(surface); }
    FullDrawing(const FullDrawing&) = delete;
    FullDrawing& operator=(const FullDrawing&) = delete;
    cairo_surface_t* surface = nullptr;
};

// The largest difference of any channel between the buffer and the full drawing, and where.
struct Difference {
    int worst = 0;
    int x = -1, y = -1;
};

inline Difference compare(const BackBuffer& a, const FullDrawing& full) {
    Difference d;
    const int width = cairo_image_surface_get_width(full.surface);
    const int height = cairo_image_surface_get_height(full.surface);
    if (a.width() != width || a.height() != height) return {255, 0, 0};
    const unsigned char* data = cairo_image_surface_get_data(full.surface);
    const int stride = cairo_image_surface_get_stride(full.surface);
    for (int y = 0; y < height; ++y) {
        const unsigned char* pa = a.pixels() + static_cast<std::ptrdiff_t>(y) * a.stride();
        const unsigned char* pb = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int i = 0; i < width * 4; ++i) {
            const int diff = std::abs(int(pa[i]) - int(pb[i]));
            if (diff > d.worst) d = {diff, i / 4, y};
        }
    }
    return d;
}

// Every channel of every pixel within `tolerance` of the full drawing.
inline ::testing::AssertionResult showsWhatAFullRepaintShows(const BackBuffer& buffer, Window& window,
                                                             int tolerance = 2) {
    FullDrawing full(window);
    Difference d = compare(buffer, full);
    if (d.worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "differs by " << d.worst << " at pixel (" << d.x << ", " << d.y << ")";
}

// The same, where text drawn into a layer's kept picture may land a pixel off from text drawn
// in place (glyph positions that fall on a half pixel round either way): every pixel matches the
// full drawing, or one of the full drawing's pixels next to it, within `tolerance`. What shows
// stale or missing still differs.
inline ::testing::AssertionResult showsWhatAFullRepaintShowsUpToAPixel(const BackBuffer& buffer,
                                                                       Window& window, int tolerance = 2,
                                                                       int allowed = 0) {
    FullDrawing full(window);
    const int width = cairo_image_surface_get_width(full.surface);
    const int height = cairo_image_surface_get_height(full.surface);
    if (buffer.width() != width || buffer.height() != height) return ::testing::AssertionFailure() << "sizes";
    const unsigned char* data = cairo_image_surface_get_data(full.surface);
    const int stride = cairo_image_surface_get_stride(full.surface);
    int misses = 0, firstX = -1, firstY = -1;
    const auto close = [&](const unsigned char* a, int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const unsigned char* b = data + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
        for (int c = 0; c < 4; ++c) {
            if (std::abs(int(a[c]) - int(b[c])) > tolerance) return false;
        }
        return true;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* a =
                buffer.pixels() + static_cast<std::ptrdiff_t>(y) * buffer.stride() + x * 4;
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) matched = close(a, x + dx, y + dy);
            }
            if (!matched) {
                if (misses++ == 0) firstX = x, firstY = y;
            }
        }
    }
    if (misses <= allowed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << misses << " pixels differ, the first at (" << firstX << ", " << firstY << ")";
}

}  // namespace ui::testing
