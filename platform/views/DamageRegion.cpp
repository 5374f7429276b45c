#include "platform/views/DamageRegion.h"

#include <cmath>

namespace ui {

namespace {

// Past this many pieces clipping costs more than it saves: the pieces become their bounding box.
constexpr std::size_t kMaxRects = 8;

float area(const Rect& r) { return r.width() * r.height(); }

// Two pieces are drawn as one when they touch or when their bounding box wastes little.
bool worthMerging(const Rect& a, const Rect& b) {
    Rect u = a.unionWith(b);
    if (!a.intersection(b).isNull()) return true;
    return area(u) <= (area(a) + area(b)) * 1.25f;
}

}  // namespace

void DamageRegion::add(Rect r) {
    if (all_ || r.isNull()) return;
    r = r.standardized();
    if (!std::isfinite(r.minX()) || !std::isfinite(r.minY()) || !std::isfinite(r.maxX()) ||
        !std::isfinite(r.maxY())) {
        addAll();
        return;
    }
    r = r.integral();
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
    Rect box = Rect::null();
    for (const Rect& piece : rects_) box = box.unionWith(piece);
    rects_.assign(1, box);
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
