#pragma once
// The index of one of an element's eight resize markers, clockwise from the top-left corner;
// None stands for a move. Stored and passed around as a 32-bit integer.

#include <cstdint>

namespace wm {

enum class ResizeMarker : std::int32_t {
    None = -1,
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Right = 3,
    BottomRight = 4,
    Bottom = 5,
    BottomLeft = 6,
    Left = 7,
};

constexpr std::int32_t toInt(ResizeMarker marker) { return static_cast<std::int32_t>(marker); }

// Anything outside 0..7 is None.
constexpr ResizeMarker resizeMarkerFromInt(std::int32_t value) {
    return value >= 0 && value <= 7 ? static_cast<ResizeMarker>(value) : ResizeMarker::None;
}

constexpr bool isCornerMarker(ResizeMarker marker) {
    return marker == ResizeMarker::TopLeft || marker == ResizeMarker::TopRight ||
           marker == ResizeMarker::BottomRight || marker == ResizeMarker::BottomLeft;
}

}  // namespace wm
