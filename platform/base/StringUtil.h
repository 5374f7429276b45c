#pragma once
// String helpers that behave as the platform's string class does: lengths and cuts in UTF-16
// code units, and the lenient number parsing of floatValue and intValue.

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Length in UTF-16 code units. Invalid UTF-8 bytes count as one replacement character each.
size_t utf16Length(const std::string& s);
// The first n UTF-16 code units; a surrogate pair cut in two is dropped whole.
std::string utf16Prefix(const std::string& s, size_t n);
// Code units [from, from + n), clamped to the string.
std::string utf16Substring(const std::string& s, size_t from, size_t n);
// Repairs invalid UTF-8 by replacing bad bytes with U+FFFD.
std::string sanitizeUtf8(const std::string& s);
// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);
// The code point at s[i], moving i past it; a bad sequence gives U+FFFD and moves one byte.
char32_t decodeUtf8(std::string_view s, size_t& i);
// Invalid UTF-8 bytes become U+FFFD, as sanitizeUtf8 repairs them.
std::u16string toUtf16(std::string_view s);
std::string fromUtf16(const std::u16string& s);

// Leading white space, then the longest decimal number (sign, digits, fraction, exponent); 0 when
// there is none. Non-finite results ("inf", "nan", overflow) give 0.
float floatValue(const std::string& s);
double doubleValue(const std::string& s);
// Leading white space, then an optional sign and digits; 0 when there are none; clamped to int.
int intValue(const std::string& s);

std::vector<std::string> split(const std::string& s, const std::string& separator);
std::string join(const std::vector<std::string>& parts, const std::string& separator);
std::string replaceAll(std::string s, const std::string& from, const std::string& to);
std::string trim(const std::string& s);
bool hasPrefix(const std::string& s, const std::string& prefix);
bool hasSuffix(const std::string& s, const std::string& suffix);

}  // namespace ui
