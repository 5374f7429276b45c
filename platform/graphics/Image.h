#pragma once
// An immutable, shared bitmap with a size in points. Loaded by name from the resources folder,
// decoded from PNG or JPEG data, or made by drawing into an image context.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class Image;
class PictureBudget;
class StoredPicture;
using ImagePtr = std::shared_ptr<const Image>;

class Image {
  public:
    // Decoding refuses anything wider or taller than this.
    static constexpr int kMaxPixels = 8192;

    // Owns `surface` (an ARGB32 image surface). scale is pixels per point.
    Image(cairo_surface_t* surface, float scale = 1);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // "name.png", or "name" (".png" is tried). Cached; a missing or unreadable file gives nullptr.
    static ImagePtr named(const std::string& name);
    static void clearCache();
    // Changes whenever the cache of named() is cleared: a picture named() gave stays what it
    // gives for that name until then (a name it found no file for may be found later).
    static std::uint64_t namedGeneration();
    // The folder named() reads: $WIREMARK_RESOURCES, else the build's resources folder.
    static std::string resourcesDirectory();
    static void setResourcesDirectory(const std::string& dir);

    // nullptr when the data is not a decodable image or is too large.
    static ImagePtr fromPNG(const std::vector<std::uint8_t>& data);
    static ImagePtr fromJPEG(const std::vector<std::uint8_t>& data);
    static ImagePtr fromData(const std::vector<std::uint8_t>& data);  // PNG or JPEG by signature
    // A PNG decoded when its pixels are first wanted (a project holds many pictures that are
    // never shown). Its size comes from the header; nullptr when the data is not a whole PNG
    // (signature, header, every chunk's checksum, image data, end) or is too large. With a
    // budget, its decoded pixels count against it, and past it the picture draws as empty.
    static ImagePtr fromPNGOnFirstUse(std::shared_ptr<const std::vector<std::uint8_t>> png,
                                      std::shared_ptr<PictureBudget> budget = nullptr);
    // Another picture of the same stored data, sharing its decoding.
    static ImagePtr fromStoredPicture(std::shared_ptr<StoredPicture> stored);
    static ImagePtr fromFile(const std::string& path);
    // A plain image of one colour, handy for tests and placeholders.
    static ImagePtr filled(Size size, Color color, float scale = 1);

    // The PNG a picture was read from, as it was read; else an encoding of its pixels.
    std::vector<std::uint8_t> pngData() const;
    // Of a picture read with fromPNGOnFirstUse: what it shares with the pictures of equal data,
    // its PNG and what its decoded pixels count against; nullptr for any other.
    const std::shared_ptr<StoredPicture>& storedPicture() const { return stored_; }
    std::shared_ptr<const std::vector<std::uint8_t>> storedPNG() const;
    std::shared_ptr<PictureBudget> pictureBudget() const;
    // quality 0..1, as the platform's JPEG representation takes it.
    std::vector<std::uint8_t> jpegData(float quality) const;

    Size size() const;  // in points
    float scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;
    // Unpremultiplied colour of one pixel, for tests and sampling.
    Color pixelAt(int x, int y) const;

    // The platform's stretchable image: the middle column and row stretch, the caps keep their
    // size. A cap of 0 means that direction has no caps: the whole image scales.
    ImagePtr stretchable(int leftCapWidth, int topCapHeight) const;
    ImagePtr resizable(EdgeInsets capInsets) const;
    bool isStretchable() const { return stretchable_; }
    EdgeInsets capInsets() const { return capInsets_; }

    // A copy drawn at another size in points (the image scaling service).
    ImagePtr scaledTo(Size size) const;

    // Decodes a picture read with fromPNGOnFirstUse; nullptr if that fails or its budget is
    // spent (then it is tried again at a later use).
    cairo_surface_t* surface() const;
    // Unique to this image's pixels for the life of the process (never reused, unlike an
    // address), so that what is kept of its drawing can be named by it. Pictures sharing a
    // stored picture's pixels share its serial.
    std::uint64_t serial() const { return serial_; }
    static std::uint64_t newSerial();

  private:
    struct Stored {};
    Image(Stored, std::shared_ptr<StoredPicture> stored);

    cairo_surface_t* surface_ = nullptr;
    std::uint64_t serial_ = 0;
    // A picture decoded on first use, whose pixels are its stored picture's.
    std::shared_ptr<StoredPicture> stored_;
    float scale_ = 1;
    bool stretchable_ = false;
    EdgeInsets capInsets_;
};

}  // namespace ui
