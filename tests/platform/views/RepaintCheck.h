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

}  // namespace ui::testing
