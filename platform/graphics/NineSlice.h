#pragma once
// Draws a bitmap into a rectangle in up to nine slices: the corners keep their size, the edges
// stretch along one direction and the middle in both. With no caps it is a plain scaled draw.

#include "platform/base/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class NineSlice {
  public:
    // caps in points; scale is the bitmap's pixels per point.
    static void draw(cairo_t* cr, cairo_surface_t* surface, float scale, EdgeInsets caps, Rect dest,
                     float alpha);
};

}  // namespace ui
