#pragma once
// JPEG decoding into cairo ARGB32 surfaces and encoding from them, with libjpeg-turbo, from and
// to memory. Broken, truncated or oversized data is refused.

#include <cstddef>
#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class JpegCodec {
  public:
    static bool hasSignature(const std::uint8_t* data, std::size_t size);
    // A new opaque ARGB32 surface the caller owns, or nullptr.
    static cairo_surface_t* decode(const std::uint8_t* data, std::size_t size, int maxPixels);
    // quality 0..1. Transparent pixels come out as if drawn over black. Empty on failure.
    static std::vector<std::uint8_t> encode(cairo_surface_t* surface, float quality);
};

}  // namespace ui
