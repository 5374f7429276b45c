/*
 * Turns bytes and text into the restricted ASCII forms that mail bodies and headers allow. Header
 * values first have their control characters blanked, then take the plainest form that fits:
 * unstructuredField tries foldedAscii and falls back to encodedWords, and parameter tries a quoted
 * string and falls back to numbered percent-encoded segments. The length of the current line is
 * tracked while writing, and breaks fall between whole tokens. All functions are stateless, so
 * they can be called in any order.
 */
#include "platform/services/MimeEncoding.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHex[] = "0123456789ABCDEF";
constexpr std::size_t kEncodedWordOverhead = 12;  // "=?UTF-8?B?" and "?="

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Tab and DEL do not count as plain; an empty string does.
bool isPlainAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7f;
    });
}

void appendHex(std::string& out, char prefix, unsigned char c) {
    out += prefix;
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// The length of the UTF-8 sequence that starts with c (1 for stray bytes, so nothing is lost).
std::size_t sequenceLength(unsigned char c) {
    // Bytes 0x80 to 0xbf and those from 0xf8 up cannot start a sequence and count as one byte
    // each.
    if (c >= 0xf0 && c < 0xf8) return 4;
    if (c >= 0xe0) return c < 0xf0 ? 3 : 1;
    if (c >= 0xc0) return 2;
    return 1;
}

// The longest prefix of s of at most maxBytes that does not cut a UTF-8 sequence (at least one
// sequence, so that the caller always moves on).
std::size_t wholeCharacters(std::string_view s, std::size_t maxBytes) {
    std::size_t n = 0;
    while (n < s.size()) {
        // A sequence cut off by the end of s is taken as far as it goes, which keeps n within s.
        std::size_t len = std::min(sequenceLength(static_cast<unsigned char>(s[n])), s.size() - n);
        if (n + len > maxBytes && n > 0) break;
        n += len;
    }
    return n;
}

// Plain folding at spaces; empty when some piece would not fit in a line.
std::string foldedAscii(std::string_view name, std::string_view value) {
    std::string out(name);
    out += ":";
    std::size_t lineLength = out.size();
    std::size_t pos = 0;
    bool first = true;
    while (pos <= value.size()) {
        // After the first piece pos stands on a space, so the search starts one further on;
        // otherwise it would find that same space again and never advance.
        std::size_t next = value.find(' ', pos + (first ? 0 : 1));
        if (next == std::string_view::npos) next = value.size();
        // The piece keeps its leading space: folding puts CRLF before it.
        std::string_view piece = value.substr(pos, next - pos);
        std::string token = first ? " " + std::string(piece) : std::string(piece);
        if (lineLength + token.size() > MimeEncoding::kLineLength) {
            // Gives up when the first piece does not fit beside the name or a later one exceeds a
            // whole line. The empty result sends unstructuredField on to encodedWords.
            if (first || token.size() > MimeEncoding::kLineLength) return {};
            out += "\r\n";
            lineLength = 0;
        }
        out += token;
        lineLength += token.size();
        first = false;
        if (next == value.size()) break;
        pos = next;
    }
    return out + "\r\n";
}

std::string encodedWords(std::string_view name, std::string_view value) {
    std::string out(name);
    out += ":";
    std::size_t lineLength = out.size();
    std::size_t pos = 0;
    do {
        // The room left on this line after the separating space, in whole base64 quads.
        std::size_t room = MimeEncoding::kLineLength - std::min(lineLength + 1, MimeEncoding::kLineLength);
        // Below this room a word would carry fewer than 9 bytes, so a new line is started. The
        // lineLength test keeps an already fresh line from being broken again without end.
        if (room < kEncodedWordOverhead + 12 && lineLength > 0) {
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        std::size_t maxBytes = (room - kEncodedWordOverhead) / 4 * 3;
        // Each encoded-word is decoded on its own, so a character must not be split between two of
        // them.
        std::size_t n = wholeCharacters(value.substr(pos), maxBytes);
        std::string_view chunk = value.substr(pos, n);
        std::string word =
            "=?UTF-8?B?" +
            MimeEncoding::base64(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size()) + "?=";
        out += " " + word;
        pos += n;
        if (pos < value.size()) {
            out += "\r\n";
            lineLength = 0;
        }
    } while (pos < value.size());
    return out + "\r\n";
}

// The percent sign, apostrophe and asterisk are left out because RFC 2231 gives them a meaning of
// their own. The 0x80 test keeps a locale's extra letters out.
bool isAttributeChar(unsigned char c) {
    if (std::isalnum(c) && c < 0x80) return true;
    return std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isTokenChar(unsigned char c) {
    if (c <= 0x20 || c >= 0x7f) return false;
    return std::string_view("()<>@,;:\\\"/[]?=").find(static_cast<char>(c)) == std::string_view::npos;
}

bool isToken(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return isTokenChar(static_cast<unsigned char>(c)); });
}

}  // namespace

// Packs three bytes into 24 bits and emits four 6-bit digits, with "=" for those that have no
// input. The single byte 0x4D becomes 0x4D0000, digits 19 and 16, and so "TQ==".
std::string MimeEncoding::base64(const std::uint8_t* data, std::size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        std::uint32_t v = std::uint32_t(data[i]) << 16;
        if (i + 1 < size) v |= std::uint32_t(data[i + 1]) << 8;
        if (i + 2 < size) v |= data[i + 2];
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < size ? kBase64[(v >> 6) & 63] : '=';
        out += i + 2 < size ? kBase64[v & 63] : '=';
    }
    return out;
}

std::string MimeEncoding::base64Lines(const std::vector<std::uint8_t>& data) {
    const std::string flat = base64(data.data(), data.size());
    std::string out;
    // Each line adds two characters. 100 bytes give 136 digits in lines of 76 and 60, so 136 + 2 +
    // 2 = 140 is exactly enough.
    out.reserve(flat.size() + flat.size() / kLineLength * 2 + 2);
    for (std::size_t i = 0; i < flat.size(); i += kLineLength) {
        out.append(flat, i, kLineLength);
        out += "\r\n";
    }
    return out;
}

std::string MimeEncoding::quotedPrintable(std::string_view text) {
    std::string out;
    std::size_t lineLength = 0;
    auto put = [&](const std::string& token) {
        // Leave room for the "=" of a soft break.
        if (lineLength + token.size() > kLineLength - 1) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += token;
        lineLength += token.size();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            // Takes CRLF as one break; otherwise it would come out as two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        // White space at the end of a line can be lost in transit, so it is escaped there: "a "
        // before a break becomes "a=20". The end of the text counts as a line end too.
        const bool atLineEnd = i + 1 == text.size() || text[i + 1] == '\r' || text[i + 1] == '\n';
        const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !atLineEnd);
        std::string token;
        if (literal) {
            token = std::string(1, static_cast<char>(c));
        } else {
            appendHex(token, '=', c);
        }
        put(token);
    }
    return out;
}

// Replaces one byte by one, so the length stays the same, and bytes from 0x80 up are untouched,
// which leaves UTF-8 intact.
std::string MimeEncoding::withoutControlCharacters(std::string_view value) {
    std::string out(value);
    for (char& c : out) {
        if (isControl(static_cast<unsigned char>(c))) c = ' ';
    }
    return out;
}

bool MimeEncoding::hasControlCharacters(std::string_view value) {
    return std::any_of(value.begin(), value.end(),
                       [](char c) { return isControl(static_cast<unsigned char>(c)); });
}

std::string MimeEncoding::unstructuredField(std::string_view name, std::string_view value) {
    const std::string clean = withoutControlCharacters(value);
    // "=?" in plain text could be taken for an encoded-word by a reader.
    if (isPlainAscii(clean) && clean.find("=?") == std::string::npos) {
        std::string folded = foldedAscii(name, clean);
        if (!folded.empty()) return folded;
    }
    return encodedWords(name, clean);
}

// Items are written as they are apart from control characters, with no encoded-words. The comma
// stays with the item before it, so a folded line starts with the space of the next item.
std::string MimeEncoding::listField(std::string_view name, const std::vector<std::string>& items) {
    std::string out(name);
    out += ":";
    std::size_t lineLength = out.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string token = " " + withoutControlCharacters(items[i]) + (i + 1 < items.size() ? "," : "");
        // The first item stays beside the name however long it is, and an item is never cut, so a
        // very long one can exceed the line length.
        if (i > 0 && lineLength + token.size() > kLineLength) {
            out += "\r\n";
            lineLength = 0;
        }
        out += token;
        lineLength += token.size();
    }
    return out + "\r\n";
}

std::string MimeEncoding::parameter(std::string_view name, std::string_view value) {
    const std::string clean = withoutControlCharacters(value);
    const bool quotable = isPlainAscii(clean) && clean.find_first_of("\"\\") == std::string::npos;
    // " name=\"value\";" must fit on its line.
    if (quotable && name.size() + clean.size() + 5 <= kLineLength) {
        return ";\r\n " + std::string(name) + "=\"" + clean + "\"";
    }
    std::string out;
    // The charset prefix belongs to segment 0 only; flush clears it along with the text. A name
    // "Plän.png" becomes name*0*=utf-8''Pl%C3%A4n.png.
    std::string segment = "utf-8''";
    int index = 0;
    auto flush = [&] {
        out += ";\r\n " + std::string(name) + "*" + std::to_string(index++) + "*=" + segment;
        segment.clear();
    };
    for (char ch : clean) {
        const auto c = static_cast<unsigned char>(ch);
        std::string piece;
        if (isAttributeChar(c)) {
            piece = std::string(1, ch);
        } else {
            appendHex(piece, '%', c);
        }
        // " name*NN*=" plus the segment plus ";" within the line.
        const std::size_t prefix = name.size() + 3 + std::to_string(index).size() + 2;
        // Flushes before adding the piece, so a percent escape stays whole. The bytes of one
        // character may still land in two segments, which a reader joins before decoding.
        if (prefix + segment.size() + piece.size() + 1 > kLineLength) flush();
        segment += piece;
    }
    if (!segment.empty() || index == 0) flush();
    return out;
}

// A second slash fails because a slash is not a token character. "text/plain; charset=x" fails as
// well, on its semicolon and space, so only a bare type passes.
bool MimeEncoding::isMimeType(std::string_view type) {
    const auto slash = type.find('/');
    if (slash == std::string_view::npos) return false;
    return isToken(type.substr(0, slash)) && isToken(type.substr(slash + 1));
}

}  // namespace ui
