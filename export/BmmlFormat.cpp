/*
 * Turns numbers, colours and texts into pieces of a BMML document. xmlEscapedText walks its input
 * one UTF-8 sequence at a time: decodeAt judges the bytes, allowedInXml judges the code point, and
 * what passes both is copied or replaced by an entity. Percent escaping is a separate step that
 * leaves markup characters alone, so neither escape does the work of the other.
 */
#include "export/BmmlFormat.h"

#include <cstdint>
#include <cstdio>

namespace wm {

namespace {

// The code point of the well-formed UTF-8 sequence at text[i] and its length, or length 0 when
// the bytes there start none (stray continuation bytes, overlong forms, surrogates, cut-off
// sequences, values past U+10FFFF).
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded decodeAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    // The lowest code point that needs this length. A smaller result is an overlong form: C0 AF
    // decodes to 0x2F, which is below 0x80.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() - i < length) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, length};
}

bool allowedInXml(char32_t cp) {
    if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
    return cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

std::string bmmlNumber(float value) {
    // Room for the largest float, which has 39 digits, with its sign and the terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
}

float bmmlColorNumber(const ui::Color& color) {
    // Full red and full blue without green give 255 + 16711680 = 16711935, which is 0xFF00FF.
    return color.b * 255.0f + color.g * 255.0f * 256.0f + color.r * 255.0f * 65536.0f;
}

std::string bmmlPercentEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '%') {
            out += "%25";
        } else {
            out += c;
        }
    }
    return out;
}

std::string xmlEscapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decodeAt(text, i);
        if (d.length == 0) {
            // Skips a single byte, so a good character after a broken lead survives: C3 41 loses
            // C3 and keeps "A".
            ++i;
            continue;
        }
        const std::string_view piece = text.substr(i, d.length);
        i += d.length;
        if (!allowedInXml(d.codePoint)) continue;
        switch (d.codePoint) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += piece;
        }
    }
    return out;
}

}  // namespace wm
