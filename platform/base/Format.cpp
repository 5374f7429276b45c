/*
 * Expands a printf-style format from a vector of variant arguments instead of C varargs.
 * formatWithArgs copies plain text, parses each conversion and takes arguments in order, and the
 * as... helpers convert each to the type the conversion needs. printOne then lets snprintf do the
 * actual formatting, so a mismatched argument is converted and not misread.
 */
#include "platform/base/Format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace ui {

namespace {

long long asInteger(const FormatArg& a) {
    if (auto* i = std::get_if<long long>(&a)) return *i;
    if (auto* d = std::get_if<double>(&a)) {
        // Casting NaN or an infinity to an integer is undefined, so they become 0. Other values
        // lose their fraction: 2.9 gives 2.
        if (!std::isfinite(*d)) return 0;
        return static_cast<long long>(*d);
    }
    return 0;
}

double asDouble(const FormatArg& a) {
    if (auto* d = std::get_if<double>(&a)) return *d;
    if (auto* i = std::get_if<long long>(&a)) return static_cast<double>(*i);
    return 0;
}

std::string asString(const FormatArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* i = std::get_if<long long>(&a)) return std::to_string(*i);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", std::get<double>(a));
    return buf;
}

template <typename T>
std::string printOne(const std::string& spec, T value) {
    // The first call only measures. The buffer gets one more byte for the terminating zero, which
    // resize cuts off again.
    int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n < 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace

std::string formatWithArgs(const char* format, const std::vector<FormatArg>& args) {
    std::string out;
    size_t next = 0;
    // Missing arguments count as integer 0, so "%d" and "%@" both print "0" once the list is used
    // up.
    auto take = [&]() -> FormatArg { return next < args.size() ? args[next++] : FormatArg{0LL}; };
    for (const char* p = format; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        // flags, width, precision
        std::string flags;
        while (*p && std::strchr("-+ #0", *p)) flags += *p++;
        std::string width, precision;
        bool hasPrecision = false;
        if (*p == '*') {
            // A negative width keeps its sign in the text: -5 yields "%-5", which aligns to the
            // left.
            width = std::to_string(asInteger(take()));
            ++p;
        }
        while (*p >= '0' && *p <= '9') width += *p++;
        if (*p == '.') {
            hasPrecision = true;
            ++p;
            if (*p == '*') {
                precision = std::to_string(asInteger(take()));
                ++p;
            }
            while (*p >= '0' && *p <= '9') precision += *p++;
        }
        // length modifiers carry no meaning here: every argument is already widened
        while (*p && std::strchr("hlqLzjt", *p)) ++p;
        char conv = *p;
        // The format ended inside a conversion: its text is copied as it stands.
        if (!conv) {
            out.append(start, p);
            break;
        }
        ++p;
        // The spec is rebuilt without the length modifiers, and the cases add the one that fits
        // the widened value: "%05ld" becomes "%05lld".
        std::string spec = "%" + flags + width + (hasPrecision ? "." + precision : "");
        switch (conv) {
            case 'd':
            case 'i':
                out += printOne(spec + "lld", asInteger(take()));
                break;
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                out += printOne(spec + "ll" + conv, static_cast<unsigned long long>(asInteger(take())));
                break;
            case 'c':
                out += static_cast<char>(asInteger(take()));
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                out += printOne(spec + conv, asDouble(take()));
                break;
            case '@':
            case 's':
                // The temporary string lives until the whole expression ends, so its c_str() stays
                // valid during printOne.
                out += printOne(spec + "s", asString(take()).c_str());
                break;
            case 'p':
                out += printOne(spec + "llx", static_cast<unsigned long long>(asInteger(take())));
                break;
            default:
                // An unknown conversion is copied unchanged, from its "%" to its letter.
                out.append(start, p);
                break;
        }
    }
    return out;
}

}  // namespace ui
