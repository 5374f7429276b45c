/*
 * Cuts the leading plain decimal out of typed text and converts just that slice, so strtof never
 * sees an exponent or a word.
 */
#include "canvas/TypedNumber.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace wm {

float typedNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // A lone sign or point has no digits and gives 0.
    if (digits == 0) return 0;
    const float value = std::strtof(std::string(text.substr(start, i - start)).c_str(), nullptr);
    // A long enough run of digits overflows to infinity, which becomes 0.
    return std::isfinite(value) ? value : 0;
}

float typedSide(std::string_view text) { return std::max(typedNumber(text), 3.0f); }

}  // namespace wm
