/*
 * Keeps scaled-down renderings of pictures so that drawing one again at the same size is a plain
 * pixel copy. draw() turns the matrix and destination into a Key, looks it up in a byte-limited
 * store and, on a miss, calls render(), which draws the nine slices into a new surface. For very
 * large pictures render() starts from a smaller copy made by repeated halving, kept in a second
 * store. Both stores are process-wide and drop the least recently used entry first. When draw()
 * returns false it has painted nothing and the picture is still to be drawn.
 */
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

// Holds what the cached pixels depend on, compared exactly. The whole-pixel position is left out,
// so a picture moved from x = 10.25 to 42.25 finds its copy again. Alpha is left out too, since it
// is applied when the copy is painted.
struct Key {
    std::uint64_t image = 0;
    double scaleX = 0, scaleY = 0;
    double width = 0, height = 0;   // dest in points
    double phaseX = 0, phaseY = 0;  // where dest starts inside its first device pixel
    float capTop = 0, capLeft = 0, capBottom = 0, capRight = 0;
    bool operator==(const Key&) const = default;
};

// Equal keys must hash alike, so only fields that operator== compares may be mixed in.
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

// Owns one reference to each surface. The list gives the order of use and the index finds entries
// by key; each entry must be in both.
class Store {
  public:
    ~Store() { clear(); }

    cairo_surface_t* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        // splice moves the node without invalidating iterators, so the index stays right. The
        // returned surface remains the store's and is good only until it is dropped.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->surface;
    }

    // Takes over the caller's reference. The key must not be present yet, as after a failed
    // find(). Eviction works from the back and stops at one entry, so the surface just added
    // outlives this call.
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
        // Must come before the list erase, because the key passed here lives in the list node.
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
    // The group target is the surface that drawing reaches at the moment, also between a push and
    // a pop of a group.
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    double deviceScaleX = 1, deviceScaleY = 1;
    cairo_surface_get_device_scale(target, &deviceScaleX, &deviceScaleY);
    // draw() paints under an identity matrix and counts one unit as one pixel, which holds only
    // without a device scale.
    if (deviceScaleX != 1 || deviceScaleY != 1) return false;
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    // Written as !(x > 0) so that NaN is refused along with zero and mirrored scales.
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return false;
    if (m.xx > 1 || m.yy > 1) return false;
    // At least one direction must shrink: 0.5 by 1 passes, 1 by 1 does not.
    return m.xx < 1 || m.yy < 1;
}

// A picture of many megapixels drawn a few pixels wide is halved first, down to twice the
// size it is drawn at: cairo's filter weighs every source pixel under each target pixel, which
// for such a picture takes seconds, while each halving costs a fraction of one pass. The small
// copies are kept by picture and size, so pictures drawn at many places halve once.
struct Halved {
    std::uint64_t image = 0;
    int width = 0, height = 0;
    cairo_surface_t* surface = nullptr;
};

class HalvedStore {
  public:
    static constexpr std::size_t kCapacity = 64;
    static constexpr double kMaxPixels = 1024.0 * 1024;

    ~HalvedStore() { clear(); }

    // Unlike Store::find(), returns a new reference that the caller must release. The scan is
    // linear, over at most kCapacity entries.
    cairo_surface_t* find(std::uint64_t image, int width, int height) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->image != image || it->width != width || it->height != height) continue;
            entries_.splice(entries_.begin(), entries_, it);
            return cairo_surface_reference(entries_.front().surface);
        }
        return nullptr;
    }

    // Takes a reference of its own, so the caller keeps and releases its own either way. Copies
    // over kMaxPixels are not kept: 1000 x 750 is, 2000 x 1500 is not.
    void add(std::uint64_t image, int width, int height, cairo_surface_t* surface) {
        if (double(width) * height > kMaxPixels) return;
        entries_.push_front({image, width, height, cairo_surface_reference(surface)});
        while (entries_.size() > kCapacity) {
            cairo_surface_destroy(entries_.back().surface);
            entries_.pop_back();
        }
    }

    void clear() {
        for (auto& e : entries_) cairo_surface_destroy(e.surface);
        entries_.clear();
    }

  private:
    std::list<Halved> entries_;  // most recently used first
};

HalvedStore& halvedStore() {
    static HalvedStore instance;
    return instance;
}

cairo_surface_t* halve(cairo_surface_t* from, int w, int h, int halfW, int halfH) {
    cairo_surface_t* half = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, halfW, halfH);
    if (cairo_surface_status(half) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(half);
        return nullptr;
    }
    cairo_t* cr = cairo_create(half);
    // Odd sides round up, so the factor can be slightly over a half: 4001 pixels become 2001.
    // Taking it from the real sizes makes the source fill the copy exactly.
    cairo_scale(cr, double(halfW) / w, double(halfH) / h);
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Padding repeats the edge pixels; otherwise the filter would blend transparency into the
    // border.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return half;
}

// The halved copy (the caller releases it), or nullptr when the picture is not that much
// larger; *pixelsPerPoint is the copy's.
cairo_surface_t* halvedFor(const Image& image, double targetWidth, double targetHeight,
                           double* pixelsPerPoint) {
    constexpr double kMinSourcePixels = 4.0 * 1024 * 1024;
    cairo_surface_t* source = image.surface();
    int w = image.pixelWidth(), h = image.pixelHeight();
    if (!source || double(w) * h < kMinSourcePixels) return nullptr;
    int finalW = w, finalH = h;
    // Both sides must stay at least twice the target. For 8000 x 6000 drawn at 500 x 375 the sizes
    // go 4000 x 3000, 2000 x 1500, 1000 x 750 and stop there, since 500 is less than 1000.
    while (finalW / 2 >= 2 * targetWidth && finalH / 2 >= 2 * targetHeight)
        finalW = (finalW + 1) / 2, finalH = (finalH + 1) / 2;
    if (finalW == w) return nullptr;
    cairo_surface_t* current = halvedStore().find(image.serial(), finalW, finalH);
    if (!current) {
        // Rounds the same way as the loop above, so it lands exactly on finalW and finalH.
        while (w > finalW) {
            const int halfW = (w + 1) / 2, halfH = (h + 1) / 2;
            cairo_surface_t* half = halve(current ? current : source, w, h, halfW, halfH);
            // Releases the previous step only; source belongs to the image and is never released
            // here.
            if (current) cairo_surface_destroy(current);
            current = half;
            // After a failed step render() falls back to the full picture.
            if (!current) return nullptr;
            w = halfW, h = halfH;
        }
        halvedStore().add(image.serial(), finalW, finalH, current);
    }
    *pixelsPerPoint = image.scale() * double(finalW) / image.pixelWidth();
    return current;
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
    // The phase is the only translation, so the slices fall on the same fractions of a pixel as
    // they would in the target.
    cairo_matrix_init(&m, key.scaleX, 0, 0, key.scaleY, key.phaseX, key.phaseY);
    cairo_set_matrix(cr, &m);
    // Replaced only when a copy is returned. A picture 8000 pixels wide at 2 pixels per point,
    // halved to 1000, has 0.25, so caps given in points still cut it at matching places.
    double pixelsPerPoint = image.scale();
    cairo_surface_t* halved =
        halvedFor(image, key.scaleX * size.width, key.scaleY * size.height, &pixelsPerPoint);
    NineSlice::draw(cr, halved ? halved : image.surface(), float(pixelsPerPoint), caps, Rect{{0, 0}, size},
                    1);
    if (halved) cairo_surface_destroy(halved);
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
    // Positions that are not finite or lie very far out are left to the caller, before they reach
    // floor and the key.
    if (!std::isfinite(left) || !std::isfinite(top) || std::fabs(left) > 1e7 || std::fabs(top) > 1e7)
        return false;
    const double originX = std::floor(left), originY = std::floor(top);
    // Filled by position, so the order must follow the fields of Key; the caps go top, left,
    // bottom, right.
    Key key{image.serial(), m.xx,     m.yy,      dest.size.width, dest.size.height, left - originX,
            top - originY,  caps.top, caps.left, caps.bottom,     caps.right};
    // The phase counts towards the size: a left edge at 10.25 and a width of 20.5 give a phase of
    // 0.25 and 21 pixels.
    const int pixelsWide = static_cast<int>(std::ceil(key.phaseX + width));
    const int pixelsHigh = static_cast<int>(std::ceil(key.phaseY + height));
    // There is no pixel to cover, so this counts as drawn.
    if (pixelsWide <= 0 || pixelsHigh <= 0) return true;
    if (double(pixelsWide) * pixelsHigh > kMaxEntryPixels) return false;

    cairo_surface_t* scaled = store().find(key);
    if (!scaled) {
        scaled = render(image, caps, dest.size, key, pixelsWide, pixelsHigh);
        if (!scaled) return false;
        // The store owns the surface from here on; it is not released below.
        store().add(key, scaled, std::size_t(pixelsWide) * pixelsHigh * 4);
    }
    cairo_save(cr);
    // With no scaling and a whole-pixel origin, nearest sampling copies the pixels unchanged; the
    // fraction is already in the copy. The restore brings back the caller's matrix and source.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, scaled, originX, originY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

void ScaledImageCache::clear() {
    store().clear();
    halvedStore().clear();
}

// Counts the finished renderings only; the halved copies are in neither this number nor
// byteCount().
std::size_t ScaledImageCache::entryCount() { return store().count(); }

std::size_t ScaledImageCache::byteCount() { return store().bytes(); }

}  // namespace ui
