/*
 * Converts between UTF-8 and UTF-16, parses numbers leniently and does common cutting and joining
 * of strings. Everything that reads UTF-8 goes through decodeUtf8, so lengths, substrings and
 * repairs agree on how many characters a damaged string holds. Substrings go to UTF-16, are cut
 * there and come back through fromUtf16, which drops a surrogate left without its partner. The
 * number parsers first measure the part that looks like a number and hand only that to the C
 * library.
 */
#include "platform/base/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace ui {

// Needs i < s.size(). It moves i by at least one byte even on bad input, which is what lets the
// callers' loops end.
char32_t decodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The high bits of the first byte give the sequence length. 0 marks a byte that cannot start
    // one, such as a stray continuation byte.
    int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the first byte: for length 3 the mask is 0x0F.
    char32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Skips only the first byte, since the one that broke the sequence may start a valid
            // character: C3 41 gives U+FFFD and then "A".
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects values written in more bytes than they need, such as C0 80 for 0. Surrogate halves
    // and values above 0x10FFFF are refused below.
    bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

namespace {

// Length of the leading decimal number after white space, or 0.
size_t scanNumber(const std::string& s, size_t start, bool allowFraction) {
    size_t i = start;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (allowFraction && i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // A sign or a point without digits is not a number.
    if (digits == 0) return 0;
    if (allowFraction && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
        // The exponent counts only if it has digits: "1e5" has length 3, but "1e" has length 1.
        if (expDigits > 0) i = j;
    }
    return i - start;
}

size_t skipSpace(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

}  // namespace

// Writes the value without checking it, so the caller must pass a valid code point. U+20AC takes
// the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = decodeUtf8(s, i);
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction into two halves of 10. U+1F600 leaves
            // 0xF600, which gives D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string fromUtf16(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            continue;  // a lone half cannot be written as UTF-8
        }
        appendUtf8(out, c);
    }
    return out;
}

size_t utf16Length(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) n += decodeUtf8(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

std::string utf16Substring(const std::string& s, size_t from, size_t n) {
    std::u16string u = toUtf16(s);
    // substr throws when the start lies past the end, so this case returns early.
    if (from >= u.size()) return {};
    // Cutting "a" followed by U+1F600 to two units leaves half a pair, which fromUtf16 drops, so
    // the result is "a".
    return fromUtf16(u.substr(from, n));
}

std::string utf16Prefix(const std::string& s, size_t n) { return utf16Substring(s, 0, n); }

std::string sanitizeUtf8(const std::string& s) {
    // Most strings are plain ASCII, which is valid as it is.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return s;
    std::string out;
    out.reserve(s.size());
    // The result can be longer than the input, because one bad byte becomes the three bytes of
    // U+FFFD.
    for (size_t i = 0; i < s.size();) appendUtf8(out, decodeUtf8(s, i));
    return out;
}

double doubleValue(const std::string& s) {
    size_t start = skipSpace(s);
    size_t len = scanNumber(s, start, true);
    if (len == 0) return 0;
    // strtod alone would also accept "inf", "nan" and hexadecimal. Given only the scanned part,
    // "0x10" yields 0.
    double v = std::strtod(s.substr(start, len).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

float floatValue(const std::string& s) {
    double d = doubleValue(s);
    // A finite double can still be too large for a float, such as 1e300, and then gives 0.
    float f = static_cast<float>(d);
    return std::isfinite(f) ? f : 0;
}

int intValue(const std::string& s) {
    size_t start = skipSpace(s);
    size_t len = scanNumber(s, start, false);
    if (len == 0) return 0;
    // strtoll stops at the limits of long long on overflow, so the clamps below hold for any
    // number of digits. "12.9" gives 12.
    long long v = std::strtoll(s.substr(start, len).c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> parts;
    // An empty separator would be found at the same position for ever.
    if (sep.empty()) return {s};
    size_t pos = 0;
    for (;;) {
        size_t k = s.find(sep, pos);
        if (k == std::string::npos) {
            // The rest is added even when empty, so there is one part more than separators: "a,,b"
            // gives "a", "" and "b", and an empty string gives one empty part.
            parts.push_back(s.substr(pos));
            return parts;
        }
        parts.push_back(s.substr(pos, k - pos));
        pos = k + sep.size();
    }
}

std::string join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Continues after the inserted text, so replacing "a" with "aa" ends instead of matching
        // its own output.
        pos += to.size();
    }
    return s;
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Searching backwards from position 0 tests only the start of the string. An empty prefix matches.
bool hasPrefix(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
bool hasSuffix(const std::string& s, const std::string& p) {
    // The size test comes first because the subtraction would wrap round for a suffix longer than
    // the string.
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

}  // namespace ui
