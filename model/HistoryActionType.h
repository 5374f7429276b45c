#pragma once
// The kinds of undo entry, with their stored numbers.

#include <cstdint>

namespace wm {

enum class HistoryActionType : std::int32_t {
    Move = 0,
    FontSize = 1,
    Text = 2,
    Layer = 3,
    Create = 4,
    Delete = 5,
    Rotate = 6,
    Lock = 7,
    Group = 8,
    Ungroup = 9,
    ActiveIndex = 10,
    OnOff = 11,
    Thickness = 12,
    Color = 13,
};

}  // namespace wm
