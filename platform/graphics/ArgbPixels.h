#pragma once
// Conversions between cairo's ARGB32 words (premultiplied, native byte order) and plain RGBA
// bytes, shared by the codecs and pixel sampling.

#include <cstdint>

namespace ui::argb {

inline std::uint32_t premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto mul = [a](std::uint8_t c) -> std::uint32_t {
        std::uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    return (std::uint32_t(a) << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline Rgba unpremultiplied(std::uint32_t word) {
    std::uint8_t a = word >> 24;
    if (a == 0) return {};
    auto div = [a](std::uint32_t c) -> std::uint8_t {
        std::uint32_t v = (c * 255 + a / 2) / a;
        return v > 255 ? 255 : std::uint8_t(v);
    };
    return {div((word >> 16) & 0xff), div((word >> 8) & 0xff), div(word & 0xff), a};
}

}  // namespace ui::argb
