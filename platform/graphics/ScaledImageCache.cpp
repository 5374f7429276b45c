#include "platform/graphics/ScaledImageCache.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

#include "platform/graphics/Image.h"
#include "platform/graphics/NineSlice.h"

namespace ui {

namespace {

// Enough for the pictures of a full window of pages at a small zoom several times over.
constexpr std::size_t kByteBudget = 96u << 20;
// Larger results are drawn directly: one copy would crowd out the rest.
constexpr double kMaxEntryPixels = 4.0 * 1024 * 1024;

struct Key {
    std::uint64_t image = 0;
    double scaleX = 0, scaleY = 0;
    double width = 0, height = 0;   // dest in points
    double phaseX = 0, phaseY = 0;  // where dest starts inside its first device pixel
    float capTop = 0, capLeft = 0, capBottom = 0, capRight = 0;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<std::uint64_t>()(k.image);
        auto mix = [&h](auto v) {
            h ^= std::hash<decltype(v)>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        };
        mix(k.scaleX), mix(k.scaleY), mix(k.width), mix(k.height), mix(k.phaseX), mix(k.phaseY);
        mix(k.capTop), mix(k.capLeft), mix(k.capBottom), mix(k.capRight);
        return h;
    }
};

struct Entry {
    Key key;
    cairo_surface_t* surface = nullptr;
    std::size_t bytes = 0;
};

class Store {
  public:
    ~Store() { clear(); }

    cairo_surface_t* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->surface;
    }

    void add(const Key& key, cairo_surface_t* surface, std::size_t bytes) {
        entries_.push_front({key, surface, bytes});
        index_[key] = entries_.begin();
        bytes_ += bytes;
        while (bytes_ > kByteBudget && entries_.size() > 1) drop(std::prev(entries_.end()));
    }

    void clear() {
        while (!entries_.empty()) drop(entries_.begin());
    }

    std::size_t count() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    void drop(std::list<Entry>::iterator it) {
        bytes_ -= it->bytes;
        cairo_surface_destroy(it->surface);
        index_.erase(it->key);
        entries_.erase(it);
    }

    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t bytes_ = 0;
};

Store& store() {
    static Store instance;
    return instance;
}

// Only bitmaps drawn over, and only a scale-down that keeps axes: anything else (PDF pages,
// rotations, enlargements, other operators) is drawn as it always was.
bool applies(cairo_t* cr, const cairo_matrix_t& m) {
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    double deviceScaleX = 1, deviceScaleY = 1;
    cairo_surface_get_device_scale(target, &deviceScaleX, &deviceScaleY);
    if (deviceScaleX != 1 || deviceScaleY != 1) return false;
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return false;
    if (m.xx > 1 || m.yy > 1) return false;
    return m.xx < 1 || m.yy < 1;
}

cairo_surface_t* render(const Image& image, EdgeInsets caps, Size size, const Key& key, int width,
                        int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t m;
    cairo_matrix_init(&m, key.scaleX, 0, 0, key.scaleY, key.phaseX, key.phaseY);
    cairo_set_matrix(cr, &m);
    NineSlice::draw(cr, image.surface(), image.scale(), caps, Rect{{0, 0}, size}, 1);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace

bool ScaledImageCache::draw(cairo_t* cr, const Image& image, EdgeInsets caps, Rect dest, float alpha) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (!applies(cr, m)) return false;
    const double left = m.xx * dest.origin.x + m.x0, top = m.yy * dest.origin.y + m.y0;
    const double width = m.xx * dest.size.width, height = m.yy * dest.size.height;
    if (!std::isfinite(left) || !std::isfinite(top) || std::fabs(left) > 1e7 || std::fabs(top) > 1e7)
        return false;
    const double originX = std::floor(left), originY = std::floor(top);
    Key key{image.serial(), m.xx,     m.yy,      dest.size.width, dest.size.height, left - originX,
            top - originY,  caps.top, caps.left, caps.bottom,     caps.right};
    const int pixelsWide = static_cast<int>(std::ceil(key.phaseX + width));
    const int pixelsHigh = static_cast<int>(std::ceil(key.phaseY + height));
    if (pixelsWide <= 0 || pixelsHigh <= 0) return true;
    if (double(pixelsWide) * pixelsHigh > kMaxEntryPixels) return false;

    cairo_surface_t* scaled = store().find(key);
    if (!scaled) {
        scaled = render(image, caps, dest.size, key, pixelsWide, pixelsHigh);
        if (!scaled) return false;
        store().add(key, scaled, std::size_t(pixelsWide) * pixelsHigh * 4);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, scaled, originX, originY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

void ScaledImageCache::clear() { store().clear(); }

std::size_t ScaledImageCache::entryCount() { return store().count(); }

std::size_t ScaledImageCache::byteCount() { return store().bytes(); }

}  // namespace ui
