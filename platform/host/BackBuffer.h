#pragma once
// The picture of a window that a host keeps between frames. Each frame repaints only the
// window's damage, clipped to it, and returns what it repainted, so that the host uploads only
// those pixels and, when nothing was damaged, neither draws nor presents. The first frame, a
// window of another size and invalidate() repaint everything.
//
//   if (auto rects = buffer.paint(*window); !rects.empty()) upload(buffer, rects), present();

#include <vector>

#include "platform/base/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class Window;

class BackBuffer {
  public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // Lays the window out and repaints its damage (whole pixels, window coordinates); empty
    // when there was none.
    std::vector<Rect> paint(Window& window);
    // Lays the window out and repaints all of it, whatever its damage, which it clears.
    void paintAll(Window& window);
    // The next paint repaints everything: the host lost what it showed.
    void invalidate() { invalid_ = true; }

    // ARGB32, premultiplied, as cairo keeps it; null before the first paint.
    cairo_surface_t* surface() const { return surface_; }
    const unsigned char* pixels() const;
    int stride() const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    bool fit(const Window& window);
    void repaint(Window& window, const std::vector<Rect>& rects);

    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool invalid_ = true;
};

}  // namespace ui
