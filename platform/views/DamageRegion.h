#pragma once
// The part of a window that must be drawn again: a few whole-pixel rectangles in window
// coordinates, or the whole window. Rectangles that touch or nearly cover each other are merged
// as they come, so that a host clips to a short list.

#include <vector>

#include "platform/base/Geometry.h"

namespace ui {

class DamageRegion {
  public:
    // Rounds r out to whole pixels and cuts it to `within` when that is given; empty and null
    // rectangles add nothing, and one that is not finite damages everything.
    void add(Rect r, Rect within = Rect::null());
    void addAll() { all_ = true, rects_.clear(); }
    void add(const DamageRegion& other);
    void clear() { all_ = false, rects_.clear(); }

    bool isEmpty() const { return !all_ && rects_.empty(); }
    bool isAll() const { return all_; }
    // The rectangles within limit (the window's bounds); all of limit when everything is damaged.
    std::vector<Rect> rectsWithin(Rect limit) const;
    const std::vector<Rect>& rects() const { return rects_; }

  private:
    std::vector<Rect> rects_;
    bool all_ = false;
};

}  // namespace ui
