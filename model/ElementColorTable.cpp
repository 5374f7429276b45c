/*
 * Turns a stored colour index into an opaque colour: colorAt checks the index, picks a packed RGB
 * value and splits it into three channels.
 */
#include "model/ElementColorTable.h"

#include <array>
#include <cstdint>

namespace wm {

namespace {

// Positions are stored in documents, so reordering would recolour them. Indexes 11 and 21 hold the
// same colour.
constexpr std::array<std::uint32_t, ElementColorTable::kCount> kColors = {
    0xFFFFFF, 0xCCCCCC, 0x707070, 0x333333, 0x000000,  // 1-5
    0xFFD7B4, 0xCC9966, 0x996633, 0x663300, 0x330000,  // 6-10
    0xFFCC99, 0xFF9966, 0xFF0000, 0xCC0000, 0x990000,  // 11-15
    0xFFFF99, 0xFFFF66, 0xFFFF00, 0xCB9700, 0x996500,  // 16-20
    0xFFCC99, 0xFF9933, 0xFF7100, 0xCC3300, 0x793300,  // 21-25
    0x99FFCC, 0x66FF99, 0x00FF00, 0x009421, 0x003300,  // 26-30
    0x99FFFF, 0x66CCCC, 0x00FFFF, 0x008585, 0x003333,  // 31-35
    0x66FFFF, 0x00ACFF, 0x0000FF, 0x333399, 0x000033,  // 36-40
    0xECCCFF, 0xCC99CC, 0x8E00D0, 0x663399, 0x330066,  // 41-45
    0xFFCCCC, 0xFF99CC, 0xFF00FF, 0xFF0099, 0x990066,  // 46-50
};

// For 0xFFD7B4, shift 8 leaves 0xD7, so 215 / 255 gives about 0.84.
float component(std::uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; }

}  // namespace

ui::Color ElementColorTable::colorAt(int index) {
    if (index < 1 || index > kCount) return ui::Color::black();
    // Index 6 reads slot 5.
    const std::uint32_t rgb = kColors[static_cast<std::size_t>(index - 1)];
    return ui::Color::rgba(component(rgb, 16), component(rgb, 8), component(rgb, 0), 1);
}

}  // namespace wm
