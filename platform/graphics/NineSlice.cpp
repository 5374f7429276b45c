#include "platform/graphics/NineSlice.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Start, middle and end of one direction, in source pixels and in destination points.
struct Span {
    double src[4];
    double dst[4];
};

Span split(double srcLength, float scale, float startCap, float endCap, double dstStart, double dstLength) {
    double s0 = std::round(double(startCap) * scale), s1 = std::round(double(endCap) * scale);
    // Keep at least one pixel in the middle to stretch; the end cap gives way first.
    double spare = srcLength - 1 - s0 - s1;
    if (spare < 0) s1 = std::max(0.0, s1 + spare);
    s0 = std::clamp(std::min(s0, srcLength - 1 - s1), 0.0, srcLength);
    double d0 = s0 / scale, d1 = s1 / scale;
    // Caps wider than the destination shrink together rather than overlap.
    if (d0 + d1 > dstLength) {
        double f = dstLength / (d0 + d1);
        d0 *= f;
        d1 *= f;
    }
    return {{0, s0, srcLength - s1, srcLength},
            {dstStart, dstStart + d0, dstStart + dstLength - d1, dstStart + dstLength}};
}

void drawPiece(cairo_t* cr, cairo_surface_t* surface, double sx, double sy, double sw, double sh, double dx,
               double dy, double dw, double dh, float alpha) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    // A sub-surface pads with its own edge pixels, so a stretched slice never samples its
    // neighbour.
    cairo_surface_t* piece = cairo_surface_create_for_rectangle(surface, sx, sy, sw, sh);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, dw / sw, dh / sh);
    cairo_set_source_surface(cr, piece, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(piece);
}

}  // namespace

void NineSlice::draw(cairo_t* cr, cairo_surface_t* surface, float scale, EdgeInsets caps, Rect dest,
                     float alpha) {
    double w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    Span x = split(w, scale, caps.left, caps.right, dest.origin.x, dest.size.width);
    Span y = split(h, scale, caps.top, caps.bottom, dest.origin.y, dest.size.height);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            drawPiece(cr, surface, x.src[col], y.src[row], x.src[col + 1] - x.src[col],
                      y.src[row + 1] - y.src[row], x.dst[col], y.dst[row], x.dst[col + 1] - x.dst[col],
                      y.dst[row + 1] - y.dst[row], alpha);
}

}  // namespace ui
