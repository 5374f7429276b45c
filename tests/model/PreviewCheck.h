#pragma once
// Checks a page's kept preview and thumbnail against the page drawn whole, as the editor drew
// them before it kept anything.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/Page.h"
#include "model/PageRendering.h"
#include "platform/graphics/Image.h"

namespace wm::testing {

// The largest difference of any channel (premultiplied, as stored) between two pictures, and
// where; 255 when their sizes differ.
struct WorstChannel {
    int difference = 0;
    int x = -1, y = -1;
};

inline WorstChannel worstChannel(const ui::ImagePtr& a, const ui::ImagePtr& b) {
    if (!a || !b || a->pixelWidth() != b->pixelWidth() || a->pixelHeight() != b->pixelHeight()) return {255};
    cairo_surface_t* sa = a->surface();
    cairo_surface_t* sb = b->surface();
    cairo_surface_flush(sa);
    cairo_surface_flush(sb);
    WorstChannel w;
    for (int y = 0; y < a->pixelHeight(); ++y) {
        const unsigned char* pa =
            cairo_image_surface_get_data(sa) + std::size_t(y) * cairo_image_surface_get_stride(sa);
        const unsigned char* pb =
            cairo_image_surface_get_data(sb) + std::size_t(y) * cairo_image_surface_get_stride(sb);
        for (int i = 0; i < a->pixelWidth() * 4; ++i) {
            const int d = std::abs(int(pa[i]) - int(pb[i]));
            if (d > w.difference) w = {d, i / 4, y};
        }
    }
    return w;
}

// Every channel of every pixel of the kept preview and of the thumbnail within 2 / 255 of the
// page drawn whole now (getPreviewImg, then thumbnailFromPreview).
inline ::testing::AssertionResult matchesAWholeDrawing(Page& page) {
    ui::ImagePtr whole = page.getPreviewImg();
    const WorstChannel preview = worstChannel(page.keptPreviewImg(), whole);
    const WorstChannel thumbnail = worstChannel(page.thumbnail, thumbnailFromPreview(whole));
    if (preview.difference <= 2 && thumbnail.difference <= 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the preview differs by " << preview.difference << " at (" << preview.x << ", " << preview.y
           << "), the thumbnail by " << thumbnail.difference << " at (" << thumbnail.x << ", " << thumbnail.y
           << ")";
}

}  // namespace wm::testing
