/*
 * Keeps a window's picture in a cairo image surface and redraws only the rectangles that changed.
 * paint() lays the window out, fits the surface to it, takes the damage and hands what is left to
 * repaint(). The invalid_ flag links the steps: fit() and invalidate() set it, and paint() then
 * replaces the damage by the whole buffer and clears it.
 */
#include "platform/host/BackBuffer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Window.h"

namespace ui {

BackBuffer::~BackBuffer() {
    if (surface_) cairo_surface_destroy(surface_);
}

const unsigned char* BackBuffer::pixels() const {
    return surface_ ? cairo_image_surface_get_data(surface_) : nullptr;
}

int BackBuffer::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }

// The buffer takes the window's size in whole pixels; a new size starts over.
bool BackBuffer::fit(const Window& window) {
    Size s = window.bounds().size;
    const int w = std::max(1, static_cast<int>(std::lround(s.width)));
    const int h = std::max(1, static_cast<int>(std::lround(s.height)));
    if (surface_ && w == width_ && h == height_) return true;
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // Cairo returns an error surface rather than null, and that must be released too. The
        // zeroed size and null surface make the next paint try again.
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        width_ = height_ = 0;
        return false;
    }
    width_ = w;
    height_ = h;
    invalid_ = true;
    return true;
}

std::vector<Rect> BackBuffer::paint(Window& window) {
    auto keep = window.sharedView();
    window.layoutIfNeeded();
    if (!fit(window)) return {};
    // Taken even when everything is repainted, so old damage doesn't come back next frame.
    std::vector<Rect> rects = window.takeDamage();
    const Rect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (invalid_) {
        rects.assign(1, whole);
    } else {
        // The window may be a fraction larger or smaller than its pixels.
        for (Rect& r : rects) r = r.intersection(whole);
        std::erase_if(rects, [](const Rect& r) { return r.isEmpty(); });
    }
    if (rects.empty()) return rects;
    invalid_ = false;
    repaint(window, rects);
    return rects;
}

void BackBuffer::paintAll(Window& window) {
    invalidate();
    paint(window);
}

void BackBuffer::repaint(Window& window, const std::vector<Rect>& rects) {
    cairo_t* cr = cairo_create(surface_);
    for (const Rect& r : rects) cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    cairo_clip(cr);
    // What the window leaves clear shows black, as the screen behind it.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
        // The scope ends ctx before the cairo context it draws on is destroyed.
        GraphicsContext ctx(cr);
        window.drawInside(ctx, rects);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
}

}  // namespace ui
