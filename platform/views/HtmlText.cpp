/*
 * Turns HTML into plain text in one pass, without building a tree. plainText gathers ordinary
 * characters in a run and hands it to a Builder before it acts on a visible tag or a decoded
 * entity; the Builder folds white space and places breaks as the pieces arrive. Content of hidden
 * elements is skipped until their closing tag. Because the Builder carries a pending space from
 * call to call, the pieces must reach it in document order.
 */
#include "platform/views/HtmlText.h"

#include "platform/base/StringUtil.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace ui {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string utf8(unsigned long cp) {
    // Zero, surrogates and values past 0x10FFFF become U+FFFD. The result is never empty for them,
    // which matters because plainText takes an empty result for an unknown entity.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return "\xEF\xBF\xBD";
    std::string out;
    appendUtf8(out, static_cast<char32_t>(cp));
    return out;
}

struct Named {
    std::string_view name;
    unsigned long cp;
};

constexpr std::array<Named, 22> kEntities{{
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"bull", 0x2022},  {"middot", 0xB7},  {"laquo", 0xAB},   {"raquo", 0xBB},
    {"euro", 0x20AC},  {"deg", 0xB0},
}};

// How a tag breaks the text: 0 not at all, 1 a line, 2 a paragraph.
int breakOf(const std::string& name) {
    static const std::array<std::string_view, 6> lines{"br", "li", "tr", "dt", "dd", "option"};
    static const std::array<std::string_view, 18> paragraphs{
        "p",  "div", "h1",    "h2", "h3",         "h4",  "h5",   "h6",      "ul",
        "ol", "dl",  "table", "hr", "blockquote", "pre", "form", "section", "article"};
    if (std::find(lines.begin(), lines.end(), name) != lines.end()) return 1;
    if (std::find(paragraphs.begin(), paragraphs.end(), name) != paragraphs.end()) return 2;
    return 0;
}

// Tags whose whole content is dropped.
bool hidden(const std::string& name) {
    return name == "head" || name == "script" || name == "style" || name == "title" || name == "object" ||
           name == "embed" || name == "noscript";
}

// Builds the text with folded white space and at most one blank line between blocks.
class Builder {
  public:
    void text(const std::string& s) {
        for (char c : s) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                pendingSpace_ = true;
                continue;
            }
            // A space is written only once another character follows, so it vanishes at the start
            // of the text and after a newline. The flag outlives the call: for "a <b>b</b>" the
            // space of the first run is added when "b" arrives.
            if (pendingSpace_ && !out_.empty() && out_.back() != '\n') out_ += ' ';
            pendingSpace_ = false;
            out_ += c;
        }
    }
    // Already decoded characters, kept as they are (a no-break space is not folded).
    void literal(const std::string& s) {
        if (pendingSpace_ && !out_.empty() && out_.back() != '\n') out_ += ' ';
        pendingSpace_ = false;
        out_ += s;
    }
    void lineBreak(int strength) {
        // A space still pending, or already written, would trail the line that ends here, so both
        // go.
        pendingSpace_ = false;
        while (!out_.empty() && out_.back() == ' ') out_.pop_back();
        if (out_.empty()) return;
        size_t newlines = 0;
        // strength is the least number of newlines wanted, not a number to add: after "a\n" a
        // paragraph adds one and a line break none, so "</p><p>" gives a single blank line.
        for (auto it = out_.rbegin(); it != out_.rend() && *it == '\n'; ++it) ++newlines;
        size_t want = static_cast<size_t>(strength);
        while (newlines < want) {
            out_ += '\n';
            ++newlines;
        }
    }
    std::string finish() {
        while (!out_.empty() && (out_.back() == '\n' || out_.back() == ' ')) out_.pop_back();
        return out_;
    }

  private:
    std::string out_;
    bool pendingSpace_ = false;
};

// The end of the tag that starts at `open` ('<'), past quoted attribute values.
size_t tagEnd(const std::string& html, size_t open) {
    // The quote character now open, or 0; the '>' in title="a > b" does not end the tag.
    char quote = 0;
    for (size_t i = open + 1; i < html.size(); ++i) {
        char c = html[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

}  // namespace

std::string HtmlText::decodeEntity(const std::string& entity) {
    if (entity.size() > 1 && entity[0] == '#') {
        bool hex = entity[1] == 'x' || entity[1] == 'X';
        std::string digits = entity.substr(hex ? 2 : 1);
        // Eight digits at most keep the value within 32 bits, so strtoul cannot overflow: FFFFFFFF
        // passes here and utf8 makes it U+FFFD.
        if (digits.empty() || digits.size() > 8) return {};
        for (char c : digits) {
            if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                      : std::isdigit(static_cast<unsigned char>(c))))
                return {};
        }
        return utf8(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10));
    }
    for (const auto& e : kEntities) {
        if (e.name == entity) return utf8(e.cp);
    }
    return {};
}

std::string HtmlText::plainText(const std::string& html) {
    Builder b;
    std::string run;
    std::string skipUntil;  // the closing tag name while inside a hidden element
    size_t i = 0;
    auto flush = [&] {
        if (!run.empty()) b.text(run);
        run.clear();
    };
    while (i < html.size()) {
        char c = html[i];
        if (c == '<') {
            // Comments are taken before the tagEnd scan, since they may hold a '>' or a lone
            // quote. An unclosed one drops the rest of the page.
            if (html.compare(i, 4, "<!--") == 0) {
                size_t end = html.find("-->", i + 4);
                i = end == std::string::npos ? html.size() : end + 3;
                continue;
            }
            size_t end = tagEnd(html, i);
            // A tag that never closes ends the scan; the run gathered before it is still flushed
            // after the loop.
            if (end == std::string::npos) break;
            std::string tag = html.substr(i + 1, end - i - 1);
            i = end + 1;
            bool closing = !tag.empty() && tag[0] == '/';
            size_t start = closing ? 1 : 0;
            size_t stop = start;
            while (stop < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[stop])))) ++stop;
            std::string name = lower(tag.substr(start, stop - start));
            bool selfClosing = !tag.empty() && tag.back() == '/';
            if (!skipUntil.empty()) {
                // A head left open ends where the body begins, as browsers take it.
                bool bodyAfterHead = skipUntil == "head" && !closing && name == "body";
                // Apart from the body case, only the name that began the skipping ends it, so
                // </title> inside a head changes nothing.
                if ((closing && name == skipUntil) || bodyAfterHead) skipUntil.clear();
                continue;
            }
            flush();
            if (!closing && hidden(name) && !selfClosing) {
                skipUntil = name;
                continue;
            }
            // Opening and closing tags break alike. A name of strength 0 adds nothing, so
            // "a<b>b</b>" stays "ab".
            if (int strength = breakOf(name)) b.lineBreak(strength);
            if (!closing && name == "li") b.literal("\xE2\x80\xA2 ");
            continue;
        }
        if (!skipUntil.empty()) {
            ++i;
            continue;
        }
        if (c == '&') {
            size_t semi = html.find(';', i + 1);
            // At most nine characters may stand between '&' and ';', so a stray '&' does not pair
            // with a distant semicolon. It then stays as text, as does an unknown name.
            if (semi != std::string::npos && semi - i <= 10) {
                std::string decoded = decodeEntity(html.substr(i + 1, semi - i - 1));
                if (!decoded.empty()) {
                    // The run precedes the entity in the page, so it must reach the Builder first.
                    flush();
                    b.literal(decoded);
                    i = semi + 1;
                    continue;
                }
            }
        }
        run += c;
        ++i;
    }
    flush();
    return b.finish();
}

}  // namespace ui
