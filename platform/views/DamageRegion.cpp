#include "platform/views/DamageRegion.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ui {

namespace {

// Past this many pieces clipping costs more than it saves: the two pieces whose bounding box
// wastes least become one, until the count fits. Guide lines across a page are long and thin, so
// a frame of a drag easily has a dozen.
constexpr std::size_t kMaxRects = 24;

float area(const Rect& r) { return r.width() * r.height(); }

// Two pieces are drawn as one when their bounding box wastes little. Pieces that only cross
// (guide lines across a page) stay apart: their box could be the whole window.
bool worthMerging(const Rect& a, const Rect& b) {
    Rect overlap = a.intersection(b);
    float shared = overlap.isNull() ? 0 : area(overlap);
    return area(a.unionWith(b)) <= (area(a) + area(b) - shared) * 1.25f;
}

}  // namespace

void DamageRegion::add(Rect r, Rect within) {
    if (all_ || r.isNull()) return;
    r = r.standardized();
    if (!std::isfinite(r.minX()) || !std::isfinite(r.minY()) || !std::isfinite(r.maxX()) ||
        !std::isfinite(r.maxY())) {
        addAll();
        return;
    }
    r = r.integral();
    if (!within.isNull()) r = r.intersection(within.integral());
    if (r.isEmpty()) return;

    // Merging may make a piece that now reaches others, so start over until nothing merges.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (it->contains(r)) return;
            if (!worthMerging(*it, r)) continue;
            r = it->unionWith(r);
            rects_.erase(it);
            merged = true;
            break;
        }
    }
    rects_.push_back(r);
    if (rects_.size() <= kMaxRects) return;
    std::size_t bestI = 0, bestJ = 1;
    float bestWaste = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            float waste = area(rects_[i].unionWith(rects_[j])) - area(rects_[i]) - area(rects_[j]);
            if (waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
        }
    }
    Rect merged = rects_[bestI].unionWith(rects_[bestJ]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestI));
    // The merged piece may now reach others.
    add(merged);
}

void DamageRegion::add(const DamageRegion& other) {
    if (other.all_) {
        addAll();
        return;
    }
    for (const Rect& r : other.rects_) add(r);
}

std::vector<Rect> DamageRegion::rectsWithin(Rect limit) const {
    limit = limit.integral();
    if (all_) return limit.isEmpty() ? std::vector<Rect>{} : std::vector<Rect>{limit};
    std::vector<Rect> out;
    for (const Rect& r : rects_) {
        Rect clipped = r.intersection(limit);
        if (!clipped.isEmpty()) out.push_back(clipped);
    }
    return out;
}

}  // namespace ui
