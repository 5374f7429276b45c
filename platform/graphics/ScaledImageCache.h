#pragma once
// Pictures drawn smaller than their pixels (a page at a zoom below 1, a page preview) cost a
// filtered resample of every source pixel on each draw. This keeps the resampled result, made
// at the same device size and sub-pixel phase as the direct draw, so that drawing it again is a
// plain copy of the same pixels.

#include <cstddef>

#include "platform/base/Geometry.h"

typedef struct _cairo cairo_t;

namespace ui {

class Image;

class ScaledImageCache {
  public:
    // Draws image (in nine slices by caps) into dest through a kept copy when the context is a
    // bitmap that scales the picture down without turning it; false when it does not apply and
    // the caller draws directly.
    static bool draw(cairo_t* cr, const Image& image, EdgeInsets caps, Rect dest, float alpha);
    static void clear();
    static std::size_t entryCount();
    static std::size_t byteCount();
};

}  // namespace ui
