/*
 * Drawing helpers over cairo and Pango: colours, path shapes, fills and strokes, text, and
 * procedural textures. Shapes are added to the current path, and the fill and stroke helpers keep
 * that path so it can be painted several times; callers clear it before the next shape. All text
 * goes through one layout builder, which also adds to a per-thread count of missing glyphs. The
 * textures compute each pixel from seeded noise, so equal arguments give equal pictures.
 */
#include "resources/tool/Paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

Rgb hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// At t = 0 the result is the first colour, at 1 the second; alpha is blended too. t is not
// clamped, so values outside that range extrapolate.
Rgb mix(Rgb from, Rgb to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgb withAlpha(Rgb c, double alpha) {
    c.a = alpha;
    return c;
}

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is cut to half the shorter side, which turns a large one into a pill or a circle.
    // With none left, a plain rectangle is added instead.
    double r = std::min({radius, w / 2, h / 2});
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // straight sides need no calls, since each arc is joined to the end of the last.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Takes over the caller's reference to the pattern. The context holds its own once it is the
// source, so destroying it here is right and callers must not do so again.
static void fillGradient(cairo_t* cr, cairo_pattern_t* p, Rgb a, Rgb b) {
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    fillGradient(cr, cairo_pattern_create_linear(0, y0, 0, y1), top, bottom);
}

void fillHorizontal(cairo_t* cr, double x0, double x1, Rgb left, Rgb right) {
    fillGradient(cr, cairo_pattern_create_linear(x0, 0, x1, 0), left, right);
}

// The path stays current, so a caller can stroke what it has just filled; it must clear the path
// before starting an unrelated shape.
void strokeWith(cairo_t* cr, Rgb c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void fillWith(cairo_t* cr, Rgb c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
}

// Builds a soft edge from five strokes of falling width, each with a fifth of the opacity. With
// spread 10 they reach 10, 8, 6, 4 and 2 units beyond the outline, so a point 9 away is darkened
// once and a point 1 away five times. The path is kept for the caller's own fill.
void softShadow(cairo_t* cr, double dy, double spread, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const int steps = 5;
    for (int i = steps; i >= 1; --i) {
        cairo_set_line_width(cr, spread * 2 * i / steps);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width) {
    cairo_save(cr);
    // Drops any path the caller has pending, and cairo_restore does not bring it back. The line
    // cap is not set here, so the caller's applies.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void triangle(cairo_t* cr, double cx, double cy, double size, double angle) {
    // Points along `angle` (0 = right), equilateral, centred on (cx, cy).
    for (int i = 0; i < 3; ++i) {
        // Corners lie a third of a turn apart on a circle whose diameter is the size, so each side
        // is about 0.87 of it.
        double a = angle + i * 2 * M_PI / 3;
        double x = cx + std::cos(a) * size / 2, y = cy + std::sin(a) * size / 2;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Outer and inner corners alternate, starting at the top. Five points make ten corners, 36 degrees
// apart.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        double a = -M_PI / 2 + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        else
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

// One count per thread, so pictures drawn on different threads do not mix. Measuring a text and
// then drawing it builds two layouts, so one missing character can count twice: read it as none or
// some, not as an exact number.
static thread_local int missingGlyphs = 0;

// Reading also resets, so each call covers the text laid out since the last one. It must run on
// the thread that did the drawing.
int takeMissingGlyphs() {
    int n = missingGlyphs;
    missingGlyphs = 0;
    return n;
}

// Pango answers a request for an absent family with a substitute, so success in loading proves
// nothing. The family of the font actually loaded is compared with the one requested, ignoring
// case; no font or no name counts as missing.
std::vector<std::string> missingFonts() {
    std::vector<std::string> missing;
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    for (const char* family : {kSans, kHand, kIcons}) {
        PangoFontDescription* wanted = pango_font_description_from_string(family);
        PangoFont* font = pango_font_map_load_font(map, context, wanted);
        PangoFontDescription* got = font ? pango_font_describe(font) : nullptr;
        const char* name = got ? pango_font_description_get_family(got) : nullptr;
        if (!name || g_ascii_strcasecmp(name, family) != 0) missing.push_back(family);
        // The name belongs to this description, so it is freed only after the comparison.
        if (got) pango_font_description_free(got);
        if (font) g_object_unref(font);
        pango_font_description_free(wanted);
    }
    g_object_unref(context);
    g_object_unref(map);
    return missing;
}

// The caller owns the returned layout and must unref it. A width of 0 means no wrapping, which is
// what the measuring functions pass.
static PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const Text& style, double w) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Hinting would round shapes and advances to whole pixels. Without it text scales evenly,
    // which sizing from a trial measurement relies on.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    // The layout must be told that its context's options changed, or it may keep results from the
    // old ones.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(options);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family.c_str());
    // An absolute size is in drawing units, not points, so the screen resolution has no influence.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    pango_layout_set_text(layout, text.c_str(), -1);
    if (style.wrap && w > 0) {
        pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    PangoAlignment align = style.align == Align::Left    ? PANGO_ALIGN_LEFT
                           : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                         : PANGO_ALIGN_CENTER;
    pango_layout_set_alignment(layout, align);
    missingGlyphs += pango_layout_get_unknown_glyphs_count(layout);
    return layout;
}

static void placeLayout(cairo_t* cr, PangoLayout* layout, const Text& style, double x, double y, double w,
                        double h) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    double lw = static_cast<double>(logical.width) / PANGO_SCALE;
    double lh = static_cast<double>(logical.height) / PANGO_SCALE;
    double left = x;
    // Wrapped text has a width and is aligned by Pango within it. Otherwise alignment only shifts
    // lines against each other, so the block is placed here: 40 wide in a box of 100 starts 30 in
    // when centred.
    if (!style.wrap) {
        if (style.align == Align::Center) left = x + (w - lw) / 2;
        if (style.align == Align::Right) left = x + w - lw;
    }
    // Text higher than the box sticks out equally above and below.
    cairo_move_to(cr, left, y + (h - lh) / 2);
}

void drawText(cairo_t* cr, const std::string& text, const Text& style, double x, double y, double w,
              double h) {
    cairo_save(cr);
    PangoLayout* layout = makeLayout(cr, text, style, w);
    placeLayout(cr, layout, style, x, y, w, h);
    setColor(cr, style.color);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

// Adds the letter outlines to the current path and paints nothing; the style's colour is ignored,
// and filling or stroking is up to the caller.
void textPath(cairo_t* cr, const std::string& text, const Text& style, double x, double y, double w,
              double h) {
    PangoLayout* layout = makeLayout(cr, text, style, w);
    placeLayout(cr, layout, style, x, y, w, h);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
}

void inkCentredTextPath(cairo_t* cr, const std::string& text, const Text& style, double cx, double cy) {
    PangoLayout* layout = makeLayout(cr, text, style, 0);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    double x = static_cast<double>(ink.x) / PANGO_SCALE, y = static_cast<double>(ink.y) / PANGO_SCALE;
    double w = static_cast<double>(ink.width) / PANGO_SCALE,
           h = static_cast<double>(ink.height) / PANGO_SCALE;
    // The ink rarely starts at the layout's origin, so that offset is taken off as well. With ink
    // starting at 3, 20 wide, and a centre of 50, the layout goes to 37 and the ink covers 40 to
    // 60.
    cairo_move_to(cr, cx - x - w / 2, cy - y - h / 2);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
}

// Measures only what is inked, so blank text gives zero and callers that divide by the result need
// a guard.
void inkSize(cairo_t* cr, const std::string& text, const Text& style, double& width, double& height) {
    PangoLayout* layout = makeLayout(cr, text, style, 0);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    width = static_cast<double>(ink.width) / PANGO_SCALE;
    height = static_cast<double>(ink.height) / PANGO_SCALE;
    g_object_unref(layout);
}

// Uses the logical box, which includes line height and spaces, so it suits layout where inkSize()
// suits fitting a shape.
void measureText(cairo_t* cr, const std::string& text, const Text& style, double& width, double& height) {
    PangoLayout* layout = makeLayout(cr, text, style, 0);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    width = static_cast<double>(logical.width) / PANGO_SCALE;
    height = static_cast<double>(logical.height) / PANGO_SCALE;
    g_object_unref(layout);
}

// Gives a repeatable value from 0 to 1, both included, for a grid point. Unsigned arithmetic makes
// the overflow well defined, and negative coordinates convert cleanly.
static double hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<double>(0xffffff);
}

double noise(double x, double y, int seed) {
    // Floor, not a plain cast, keeps cells continuous below zero: -0.25 belongs to cell -1 with a
    // fraction of 0.75.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    // The fractions are eased so the slope is zero at cell borders and no grid shows: 0.25 becomes
    // about 0.16 and 0.5 stays. The four corner values are then blended across and down, which
    // keeps the result within 0 to 1.
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = hash(x0, y0, seed), b = hash(x0 + 1, y0, seed);
    double c = hash(x0, y0 + 1, seed), d = hash(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Each octave doubles the detail and halves the strength, with its own seed. Dividing by the
// summed strengths, 0.875 for three octaves, keeps the result within 0 to 1. At least one octave
// is needed, or the division is 0 by 0.
double fractalNoise(double x, double y, int seed, int octaves) {
    double sum = 0, amplitude = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += noise(x, y, seed + i * 31) * amplitude;
        total += amplitude;
        x *= 2;
        y *= 2;
        amplitude *= 0.5;
    }
    return sum / total;
}

static std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
}

// The shader gets coordinates counted from the rectangle's own corner, so a texture looks the same
// wherever it is placed. The final fill takes in and clears any pending path, so call this with
// none.
void paintPixels(cairo_t* cr, int x, int y, int w, int h, const std::function<Rgb(int, int)>& shade) {
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo requires a flush before its pixels are touched directly and a dirty mark afterwards.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int j = 0; j < h; ++j) {
        // Rows are found by stride, which may exceed four bytes times the width.
        auto* row = reinterpret_cast<std::uint32_t*>(data + j * stride);
        for (int i = 0; i < w; ++i) {
            Rgb c = shade(i, j);
            double a = std::clamp(c.a, 0.0, 1.0);
            // ARGB32 holds colours already multiplied by alpha, in a native-endian word: white at
            // half opacity is stored as 128 in all four channels.
            row[i] = (static_cast<std::uint32_t>(channel(a)) << 24) |
                     (static_cast<std::uint32_t>(channel(c.r * a)) << 16) |
                     (static_cast<std::uint32_t>(channel(c.g * a)) << 8) | channel(c.b * a);
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, x, y);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

void paintWood(cairo_t* cr, int x, int y, int w, int h, const Wood& wood) {
    paintPixels(cr, x, y, w, h, [&](int i, int j) {
        // Along the grain (u) the pattern changes slowly, across it (v) in rings.
        double u = wood.vertical ? j : i, v = wood.vertical ? i : j;
        // Bends the rings by up to 28 pixels; the noise varies five times faster across the grain
        // than along it, which draws it out lengthwise.
        double warp = fractalNoise(u * 0.004, v * 0.02, wood.seed, 3) * 28;
        double rings =
            0.5 + 0.5 * std::sin((v + warp) * 0.33 + fractalNoise(u * 0.01, v * 0.05, wood.seed + 7, 2) * 3);
        double fibre = fractalNoise(u * 0.08, v * 1.1, wood.seed + 13, 2);
        // Rings carry most of the contrast and fibre adds at most 0.175 either way, so t stays
        // between 0.075 and 0.875 and neither tone appears pure.
        double t = std::clamp(0.25 + rings * 0.45 + (fibre - 0.5) * 0.35, 0.0, 1.0);
        return mix(wood.dark, wood.light, t);
    });
}

void paintMetal(cairo_t* cr, int x, int y, int w, int h, const Metal& metal) {
    // Brushing: each line across the brush direction gets its own slowly varying brightness.
    int across = metal.vertical ? w : h;
    // One brightness per line, from -0.5 to 0.5, worked out once instead of for each pixel. The
    // minimum of 1 guards the allocation against a zero or negative size, for which paintPixels()
    // draws nothing.
    std::vector<double> lines(static_cast<size_t>(std::max(across, 1)));
    for (int k = 0; k < across; ++k) lines[static_cast<size_t>(k)] = hash(k, 0, metal.seed) - 0.5;
    paintPixels(cr, x, y, w, h, [&](int i, int j) {
        int k = metal.vertical ? i : j;
        double along = metal.vertical ? j : i;
        // Varies the line's strength between 0.6 and 1.4 along its length, so streaks swell and
        // fade instead of running evenly.
        double streak =
            lines[static_cast<size_t>(k)] * (0.6 + 0.8 * noise(along * 0.01, k * 0.3, metal.seed + 5));
        double grain = (noise(along * 0.5, k * 2.0, metal.seed + 9) - 0.5) * 0.5;
        double d = (streak + grain) * metal.streaks;
        // The sums may leave the range 0 to 1; they are clamped when the pixel is stored. Blue
        // moves a little more than red and green.
        return Rgb{metal.base.r + d, metal.base.g + d, metal.base.b + d * 1.1, metal.base.a};
    });
}

void paintPaper(cairo_t* cr, int x, int y, int w, int h, Rgb base, int seed) {
    paintPixels(cr, x, y, w, h, [&](int i, int j) {
        // Broad clouds shift the tone by at most 0.0175 and the per-pixel fibre by at most 0.01,
        // about 7 steps of 255 together.
        double cloud = fractalNoise(i * 0.01, j * 0.01, seed, 3) - 0.5;
        double fibre = hash(i, j, seed) - 0.5;
        double d = cloud * 0.035 + fibre * 0.02;
        return Rgb{base.r + d, base.g + d, base.b + d * 0.8, base.a};
    });
}

// Encodes one code point in one to four bytes: the lead byte tells the length and each later byte
// carries six bits. 0xA2 becomes C2 A2 and 0xF000 becomes EF 80 80. The argument must be a valid
// code point, as no range is checked.
std::string utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
    return out;
}

}  // namespace art
