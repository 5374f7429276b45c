#pragma once
// PNG decoding into cairo ARGB32 surfaces and encoding from them, with libpng, from and to
// memory. Broken, truncated or oversized data is refused, never trusted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class PngCodec {
  public:
    static bool hasSignature(const std::uint8_t* data, std::size_t size);
    // Width and height from the header when the data is a whole PNG: signature, a header first,
    // every chunk inside the data with its checksum right, image data, and the end chunk last.
    // Checks the file's structure without inflating its pixels.
    static std::optional<std::pair<int, int>> wholeFileSides(const std::uint8_t* data, std::size_t size);
    // A new ARGB32 surface the caller owns, or nullptr.
    static cairo_surface_t* decode(const std::uint8_t* data, std::size_t size, int maxPixels);
    // RGBA, 8 bits per channel; empty on failure. Small pictures (up to 256 x 256 pixels, such as
    // the page thumbnail every edit stores) are filtered and compressed for speed (Paeth rows,
    // run-length matching), larger ones with libpng's defaults; either is a plain PNG.
    static std::vector<std::uint8_t> encode(cairo_surface_t* surface);
};

}  // namespace ui
