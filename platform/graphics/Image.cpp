/*
 * Loads, decodes, creates and copies bitmaps. An image's pixels are either in a surface it owns or
 * in a StoredPicture shared between images, and surface(), pixelWidth() and pixelHeight() pick the
 * right one, so other methods ask them instead of reading surface_. A lookup by name runs from
 * named() through fromFile and fromData to a codec, and a success is cached by file name. The
 * cache, the missed names, the folder override and the serial counter are plain process-wide
 * statics, so they rely on callers not using them from several threads at once.
 */
#include "platform/graphics/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/base/Log.h"
#include "platform/graphics/ArgbPixels.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PictureBudget.h"
#include "platform/graphics/PngCodec.h"

namespace ui {

namespace {

// Offscreen bitmaps we create ourselves (scaling, filling) stay within what cairo can address.
constexpr int kMaxSurfacePixels = 16384;

std::set<std::string>& missed() {
    static std::set<std::string> names;
    return names;
}

std::map<std::string, ImagePtr>& cache() {
    static std::map<std::string, ImagePtr> images;
    return images;
}

std::string& resourcesOverride() {
    static std::string dir;
    return dir;
}

// A dot counts only after the last slash: "v1.2/icon" has no extension, so named() looks for
// "v1.2/icon.png".
bool hasExtension(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    std::size_t dot = name.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// Rounds up to whole pixels, with a little slack for float error: 10.0001 gives 10 but 10.2 gives
// 11. Returns 0 for an empty or non-finite length and -1 for one that is too large, so callers
// test for <= 0.
int pixelsFor(float points, float scale) {
    float px = std::ceil(points * scale - 0.001f);
    if (!std::isfinite(px) || px <= 0) return 0;
    return px > kMaxSurfacePixels ? -1 : int(px);
}

cairo_surface_t* newSurface(int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    // cairo reports failure through an error surface, not a null pointer, and that surface is
    // released like any other.
    cairo_surface_destroy(surface);
    return nullptr;
}

// Hands the surface over to the new image. A null surface from a failed decode passes through as
// nullptr.
ImagePtr wrap(cairo_surface_t* surface, float scale = 1) {
    if (!surface) return nullptr;
    return std::make_shared<const Image>(surface, scale);
}

std::uint64_t nextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

// A scale that is not finite and positive becomes 1, because size() divides by it.
Image::Image(cairo_surface_t* surface, float scale)
    : surface_(surface), serial_(nextSerial()), scale_(std::isfinite(scale) && scale > 0 ? scale : 1) {}

// Members are initialised in declaration order, so the serial is read before the pointer is moved
// away. Declaring stored_ ahead of serial_ would make this read a null pointer.
Image::Image(Stored, std::shared_ptr<StoredPicture> stored)
    : serial_(stored->serial()), stored_(std::move(stored)) {}

std::uint64_t Image::newSerial() { return nextSerial(); }

Image::~Image() {
    if (surface_) cairo_surface_destroy(surface_);
}

cairo_surface_t* Image::surface() const { return stored_ ? stored_->surface() : surface_; }

std::shared_ptr<const std::vector<std::uint8_t>> Image::storedPNG() const {
    return stored_ ? stored_->png() : nullptr;
}

std::shared_ptr<PictureBudget> Image::pictureBudget() const { return stored_ ? stored_->budget() : nullptr; }

ImagePtr Image::fromPNGOnFirstUse(std::shared_ptr<const std::vector<std::uint8_t>> png,
                                  std::shared_ptr<PictureBudget> budget) {
    if (!png) return nullptr;
    // The whole file is checked here because callers learn of bad data through nullptr now, long
    // before the pixels are decoded.
    const auto sides = PngCodec::wholeFileSides(png->data(), png->size());
    if (!sides || sides->first > kMaxPixels || sides->second > kMaxPixels) return nullptr;
    return fromStoredPicture(
        std::make_shared<StoredPicture>(std::move(png), sides->first, sides->second, std::move(budget)));
}

ImagePtr Image::fromStoredPicture(std::shared_ptr<StoredPicture> stored) {
    if (!stored) return nullptr;
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<const Image>(new Image(Stored{}, std::move(stored)));
}

ImagePtr Image::named(const std::string& name) {
    if (name.empty()) return nullptr;
    // The extension is added before the lookup, so "star" and "star.png" share one cache entry.
    std::string file = hasExtension(name) ? name : name + ".png";
    auto& images = cache();
    if (auto it = images.find(file); it != images.end()) return it->second;
    // Failures are not cached: each later call tries the file again, though it is logged just
    // once.
    ImagePtr image = fromFile(resourcesDirectory() + "/" + file);
    if (image) {
        images[file] = image;
    } else if (missed().insert(file).second) {
        // Once per name: a missing picture is a packaging fault worth seeing in the log.
        logf("no picture named %@ in %@", file, resourcesDirectory());
    }
    return image;
}

namespace {

std::uint64_t& cacheGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}

}  // namespace

void Image::clearCache() {
    // Images already handed out live on through their shared pointers; the cache merely lets go of
    // its own.
    cache().clear();
    missed().clear();
    ++cacheGeneration();
}

std::uint64_t Image::namedGeneration() { return cacheGeneration(); }

std::string Image::resourcesDirectory() {
    // An empty override counts as none, so setting an empty folder goes back to the environment
    // variable or the build's folder.
    if (!resourcesOverride().empty()) return resourcesOverride();
    if (const char* env = std::getenv("WIREMARK_RESOURCES"); env && *env) return env;
    return WM_DEFAULT_RESOURCES_DIR;
}

void Image::setResourcesDirectory(const std::string& dir) {
    resourcesOverride() = dir;
    // The same name may mean a different file in the new folder, so cached pictures and missed
    // names must go.
    clearCache();
}

ImagePtr Image::fromPNG(const std::vector<std::uint8_t>& data) {
    return wrap(PngCodec::decode(data.data(), data.size(), kMaxPixels));
}

ImagePtr Image::fromJPEG(const std::vector<std::uint8_t>& data) {
    return wrap(JpegCodec::decode(data.data(), data.size(), kMaxPixels));
}

ImagePtr Image::fromData(const std::vector<std::uint8_t>& data) {
    if (PngCodec::hasSignature(data.data(), data.size())) return fromPNG(data);
    if (JpegCodec::hasSignature(data.data(), data.size())) return fromJPEG(data);
    return nullptr;
}

ImagePtr Image::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return nullptr;
    return fromData(data);
}

ImagePtr Image::filled(Size size, Color color, float scale) {
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    int w = pixelsFor(size.width, scale), h = pixelsFor(size.height, scale);
    if (w <= 0 || h <= 0) return nullptr;
    cairo_surface_t* surface = newSurface(w, h);
    if (!surface) return nullptr;
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_destroy(cr);
    return wrap(surface, scale);
}

std::vector<std::uint8_t> Image::pngData() const {
    // Returning the original bytes avoids both a decode and a new encoding.
    if (stored_ && stored_->png()) return *stored_->png();
    return PngCodec::encode(surface());
}

std::vector<std::uint8_t> Image::jpegData(float quality) const {
    return JpegCodec::encode(surface(), quality);
}

Size Image::size() const { return {pixelWidth() / scale_, pixelHeight() / scale_}; }

int Image::pixelWidth() const {
    if (stored_) return stored_->width();
    return surface_ ? cairo_image_surface_get_width(surface_) : 0;
}

int Image::pixelHeight() const {
    if (stored_) return stored_->height();
    return surface_ ? cairo_image_surface_get_height(surface_) : 0;
}

Color Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight() || !surface()) return Color::clear();
    // cairo must finish any pending drawing before its pixel memory is read directly.
    cairo_surface_flush(surface());
    const unsigned char* row =
        cairo_image_surface_get_data(surface()) + std::size_t(y) * cairo_image_surface_get_stride(surface());
    std::uint32_t word;
    std::memcpy(&word, row + 4 * x, 4);
    // RGB24 leaves the top byte undefined, so alpha is forced to 255.
    if (cairo_image_surface_get_format(surface()) == CAIRO_FORMAT_RGB24) word |= 0xff000000u;
    // Pixels are stored premultiplied: half-transparent red is 0x80800000 and comes back as full
    // red with alpha of about 0.5.
    argb::Rgba c = argb::unpremultiplied(word);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

ImagePtr Image::stretchable(int leftCapWidth, int topCapHeight) const {
    Size s = size();
    EdgeInsets caps;
    if (leftCapWidth > 0) {
        caps.left = float(leftCapWidth);
        // Leaves one point to stretch: an image 21 points wide with a left cap of 10 gets a right
        // cap of 10. A left cap wider than the image gives a right cap of 0.
        caps.right = std::max(0.0f, s.width - caps.left - 1);
    }
    if (topCapHeight > 0) {
        caps.top = float(topCapHeight);
        caps.bottom = std::max(0.0f, s.height - caps.top - 1);
    }
    return resizable(caps);
}

ImagePtr Image::resizable(EdgeInsets capInsets) const {
    if (!surface()) return nullptr;
    // The pixels are shared by reference, not copied, but the new image gets its own serial. For a
    // stored picture this decodes it now, and the copy holds the surface without the stored PNG,
    // so its pngData() encodes afresh.
    auto copy = std::make_shared<Image>(cairo_surface_reference(surface()), scale_);
    auto clean = [](float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; };
    copy->capInsets_ = {clean(capInsets.top), clean(capInsets.left), clean(capInsets.bottom),
                        clean(capInsets.right)};
    copy->stretchable_ = true;
    return copy;
}

ImagePtr Image::scaledTo(Size size) const {
    int w = pixelsFor(size.width, scale_), h = pixelsFor(size.height, scale_);
    if (!surface() || w <= 0 || h <= 0 || pixelWidth() <= 0 || pixelHeight() <= 0) return nullptr;
    cairo_surface_t* scaled = newSurface(w, h);
    if (!scaled) return nullptr;
    cairo_t* cr = cairo_create(scaled);
    // Works in pixels on both sides: a 200 pixel image at scale 2, scaled to 50 points, gives w =
    // 100 and a factor of 0.5.
    cairo_scale(cr, double(w) / pixelWidth(), double(h) / pixelHeight());
    cairo_set_source_surface(cr, surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the edge pixels outwards, so filtering at the borders does not blend in
    // transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return wrap(scaled, scale_);
}

}  // namespace ui
