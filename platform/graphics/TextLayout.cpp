/*
 * Lays out one string in one font with pango and reports its lines spaced by the font's full line
 * height. The constructor cuts the text to a bounded part, repairs its UTF-8 and stores the gap
 * factor; the setters then change the pango layout, and lines() reads the result back and respaces
 * it. Layouts for measuring and for drawing both go through configure() and newDescription(),
 * which keeps their results alike. The line pointers from lines() belong to the pango layout, so
 * read them again after a setter has changed it.
 */
#include "platform/graphics/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/graphics/FontTable.h"

namespace ui {

namespace {

// Metrics hinting and pango's own position rounding both have to be off. Either one would snap
// sizes to whole units, and emMetrics() could no longer scale down what it measured at a large
// size.
void configure(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

// Validation with an explicit length also rejects embedded NUL bytes, and the repair replaces
// them, so the result holds none. laidOutBytes() depends on that. Repaired text can be longer than
// the input.
std::string validUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) return std::string(text);
    gchar* fixed = g_utf8_make_valid(text.data(), gssize(text.size()));
    std::string result(fixed);
    g_free(fixed);
    return result;
}

PangoEllipsizeMode ellipsizeFor(LineBreakMode mode) {
    switch (mode) {
        case LineBreakMode::HeadTruncation:
            return PANGO_ELLIPSIZE_START;
        case LineBreakMode::MiddleTruncation:
            return PANGO_ELLIPSIZE_MIDDLE;
        case LineBreakMode::TailTruncation:
            return PANGO_ELLIPSIZE_END;
        default:
            return PANGO_ELLIPSIZE_NONE;
    }
}

double units(int v) { return double(v) / PANGO_SCALE; }

// a - b in pango units for two positions of one line. Past about 2 million points pango's own
// positions wrap around 32 bits; their difference is small and exact when taken modulo 2^32.
int unitsBetween(int a, int b) {
    // For example a = -2147483000, already wrapped, and b = 2147483000 give 1296 units. Unsigned
    // subtraction wraps by definition, where the signed one would be undefined.
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The upper clamp keeps the product at 1,024,000,000, which fits an int.
int toUnits(double v) { return int(std::lround(std::clamp(v, 0.0, 1e6) * PANGO_SCALE)); }

}  // namespace

std::string_view TextLayout::laidOutPart(std::string_view text, std::size_t maxLines,
                                         std::size_t maxCharacters) {
    // The count starts at 1 because text without any line end is still one line.
    std::size_t lines = 1, characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // inside a character
        if (++characters > maxCharacters) return text.substr(0, i);
        // In a CR LF pair only the LF counts, so the pair ends one line, not two.
        const bool lineEnd = byte == '\n' || (byte == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        // With maxLines 2, "a\nb\nc" is cut at the second line feed and gives "a\nb", without the
        // line end itself.
        if (lineEnd && ++lines > maxLines) return text.substr(0, i);
    }
    return text;
}

// For a box of 100 by 50, a line height of 20, a size of 10 and numberOfLines 2: 4 lines by
// height, cut to 3 by the line count, times 101 characters a line plus 16, gives 319 characters.
std::string_view TextLayout::partShown(std::string_view text, const Font& font, Size box, int numberOfLines) {
    const double lineHeight = std::max(1e-3, double(font.lineHeight()));
    const double height = std::isfinite(box.height) && box.height > 0 ? double(box.height) : 0;
    double lines = height > 0 ? std::ceil(height / lineHeight) + 1 : double(kMaxLines);
    if (numberOfLines > 0) lines = std::min(lines, double(numberOfLines) + 1);
    // Capping while still in double keeps the conversions to size_t below in range, however large
    // the box is.
    lines = std::min(lines, double(kMaxLines));
    const double narrowest = 0.1 * std::min(double(font.pointSize), double(kMaxFontSize));
    const double width = std::isfinite(box.width) && box.width > 0 ? double(box.width) : 0;
    double perLine = width > 0 && narrowest > 0 ? std::ceil(width / narrowest) + 1 : double(kMaxCharacters);
    const double characters = std::min(lines * perLine + 16, double(kMaxCharacters));
    return laidOutPart(text, std::size_t(lines), std::size_t(characters));
}

TextLayout::TextLayout(std::string_view text, const Font& font, cairo_t* cr) {
    if (cr) {
        // This layout gets a pango context of its own, matched to cr's transform and target. Pango
        // has to be told when that context is altered after the layout was made.
        layout_ = pango_cairo_create_layout(cr);
        configure(pango_layout_get_context(layout_));
        pango_layout_context_changed(layout_);
    } else {
        layout_ = pango_layout_new(measuringContext());
    }
    PangoFontDescription* desc = newDescription(font);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);
    // Cutting comes before the repair, so that only the part to be laid out is checked and copied.
    std::string valid = validUtf8(laidOutPart(text));
    pango_layout_set_text(layout_, valid.data(), int(valid.size()));
    gapFactor_ = lineGapFactor(font);
}

TextLayout::~TextLayout() { g_object_unref(layout_); }

std::size_t TextLayout::laidOutBytes() const {
    const char* text = pango_layout_get_text(layout_);
    return text ? std::strlen(text) : 0;
}

void TextLayout::setWidth(double width) {
    pango_layout_set_width(layout_, std::isfinite(width) && width > 0 ? toUnits(width) : -1);
}

void TextLayout::setWrap(LineBreakMode mode) {
    // The platform's word wrap breaks a word that is too long for a line on its own.
    pango_layout_set_wrap(layout_,
                          mode == LineBreakMode::CharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
}

void TextLayout::setAlignment(TextAlignment alignment) {
    PangoAlignment a = alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                       : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                           : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout_, a);
}

// Pango ellipsizes only a layout that has a width, so setWidth() must be called too. Without a
// height, -1 goes to pango, which then keeps one line per paragraph. A height of 60 at a gap
// factor of 1.2 becomes 50.
void TextLayout::setTruncation(LineBreakMode mode, double height) {
    pango_layout_set_ellipsize(layout_, ellipsizeFor(mode));
    // pango spaces lines without the line gap; `height` counts it.
    pango_layout_set_height(layout_, height > 0 ? toUnits(height / gapFactor_) : -1);
}

std::vector<TextLayout::Line> TextLayout::lines() const {
    std::vector<Line> result;
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    double top = 0;
    // Pango gives even an empty text one line, so the body may run before the first check.
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical, own;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        // The iterator's extents are in layout coordinates, the line's own are relative to its
        // origin. Their difference in x is where the origin lies.
        pango_layout_line_get_extents(line, nullptr, &own);
        double glyphs = units(logical.height);
        double height = glyphs * gapFactor_;
        // Glyphs 20 high with a factor of 1.2 make a line of 24, with 2 of the gap above. A pango
        // baseline 16 below the glyph top then lands at top + 18.
        double baseline =
            top + (height - glyphs) / 2 + units(unitsBetween(pango_layout_iter_get_baseline(it), logical.y));
        result.push_back(
            {line, units(unitsBetween(logical.x, own.x)), top, baseline, units(logical.width), height});
        top += height;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return result;
}

TextLayout::EmMetrics TextLayout::emMetrics(const Font& font) {
    static std::map<std::string, EmMetrics> cache;
    FontFace face = FontTable::faceFor(font.name);
    // The key is the resolved face, without the size, so font names that lead to the same face
    // share one entry.
    std::string key = face.family + (face.bold ? "/b" : "/") + (face.italic ? "i" : "");
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Measured large for precision; unhinted metrics scale linearly.
    constexpr float kSize = 100;
    PangoFontDescription* desc = newDescription(Font{font.name, kSize});
    PangoFontMetrics* m = pango_context_get_metrics(measuringContext(), desc, nullptr);
    pango_font_description_free(desc);
    EmMetrics em;
    em.ascent = units(pango_font_metrics_get_ascent(m)) / kSize;
    em.descent = units(pango_font_metrics_get_descent(m)) / kSize;
    // Pango reports a height of 0 when it doesn't know one. The maximum then falls back to ascent
    // plus descent, which keeps lineGapFactor() from going below 1.
    em.height = std::max(units(pango_font_metrics_get_height(m)) / kSize, em.ascent + em.descent);
    pango_font_metrics_unref(m);
    cache[key] = em;
    return em;
}

double TextLayout::lineGapFactor(const Font& font) {
    EmMetrics em = emMetrics(font);
    double glyphs = em.ascent + em.descent;
    // The fallback of 1 means no gap, and keeps the factor usable as a divisor in setTruncation().
    return glyphs > 0 ? em.height / glyphs : 1;
}

bool TextLayout::drawable(const Font& font) { return std::isfinite(font.pointSize) && font.pointSize > 0; }

PangoContext* TextLayout::measuringContext() {
    // Made on first use and kept for the life of the process. Layouts made without a cairo context
    // share it, so a change to it would reach them all.
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        configure(c);
        return c;
    }();
    return context;
}

PangoFontDescription* TextLayout::newDescription(const Font& font) {
    FontFace face = FontTable::faceFor(font.name);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, face.family.c_str());
    pango_font_description_set_weight(desc, face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // A size that cannot be drawn becomes 1, so pango still receives a valid description.
    float size = drawable(font) ? std::min(font.pointSize, kMaxFontSize) : 1;
    // Absolute size: one point of ours is one unit of the cairo surface.
    pango_font_description_set_absolute_size(desc, double(size) * PANGO_SCALE);
    return desc;
}

}  // namespace ui
