#pragma once
// printf-style formatting with the platform's results: "%d", "%0.0f", "%@" (a string) and the
// other common conversions. Arguments are taken by value and converted to the type each
// conversion asks for, so passing a float to "%d" prints its integer part instead of garbage.

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace ui {

using FormatArg = std::variant<long long, double, std::string>;

std::string formatWithArgs(const char* format, const std::vector<FormatArg>& args);

namespace detail {
template <typename T>
FormatArg toFormatArg(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return static_cast<long long>(v ? 1 : 0);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<long long>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(v);
    } else {
        return std::string(v);
    }
}
}  // namespace detail

template <typename... Args>
std::string stringWithFormat(const char* format, const Args&... args) {
    return formatWithArgs(format, std::vector<FormatArg>{detail::toFormatArg(args)...});
}

}  // namespace ui
