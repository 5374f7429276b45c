#pragma once
// The version text the splash is shown once for, also the version the rating prompt names.

namespace wm {

inline constexpr const char* kAppVersion = "v1.3";
inline constexpr const char* kAppName = "Wiremark";

}  // namespace wm
