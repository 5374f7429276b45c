#pragma once
// The editor's mode, stored as an integer. A stored value outside 0..3 is kept as it is; the
// start-up restore decides what it shows.

#include <cstdint>

namespace wm {

enum class AppViewState : std::int32_t {
    ProjectView = 0,
    PageView = 1,  // editing
    Presentation = 2,
    LayersMode = 3,  // declared, never entered
};

constexpr std::int32_t toInt(AppViewState state) { return static_cast<std::int32_t>(state); }
constexpr AppViewState appViewStateFromInt(std::int32_t value) { return static_cast<AppViewState>(value); }

}  // namespace wm
