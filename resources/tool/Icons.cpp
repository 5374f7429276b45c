// Icon pictures: a glyph of the icon font, or a few letters, centred in the square.

#include <algorithm>
#include <cmath>

#include "resources/tool/IconTable.h"
#include "resources/tool/Recipes.h"

namespace art {

// Serves for a missing glyph as well as an empty one: a rounded outline with a dot in it. The
// stroke and fill helpers keep the path, so it is cleared after each shape or the next would pick
// it up.
static void neutralMark(cairo_t* cr, double w, double h, Rgb c) {
    double s = std::min(w, h) * 0.7;
    roundedRect(cr, (w - s) / 2, (h - s) / 2, s, s, s * 0.22);
    strokeWith(cr, c, std::max(1.5, s * 0.08));
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, s * 0.14, 0, 2 * M_PI);
    fillWith(cr, c);
    cairo_new_path(cr);
}

// Draws the glyph so that its inked shape just fits a square of `box`.
static void glyph(cairo_t* cr, char32_t codepoint, double box, double cx, double cy, double turn,
                  bool outline, Rgb c) {
    // Ink grows in proportion to the font size, so one measurement at 100 gives the scale: ink of
    // 80 by 60 in a box of 57 needs size 71.25. Without ink the box itself is the size, which
    // avoids a division by zero.
    const double probe = 100;
    double iw = 0, ih = 0;
    inkSize(cr, utf8(codepoint), {kIcons, probe}, iw, ih);
    double size = iw > 0 && ih > 0 ? probe * box / std::max(iw, ih) : box;
    cairo_save(cr);
    // Moving the origin to the centre first makes the glyph turn about its own middle.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn * M_PI / 180);
    inkCentredTextPath(cr, utf8(codepoint), {kIcons, size, false, false, c}, 0, 0);
    if (outline) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        strokeWith(cr, c, std::max(1.5, size * 0.07));
    } else {
        fillWith(cr, c);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawIcon(cairo_t* cr, double w, double h, const Params& p) {
    const IconGlyph* g = p.glyph;
    double s = std::min(w, h);
    if (!g || (g->codepoint == 0 && !g->text)) {
        neutralMark(cr, w, h, p.color);
        return;
    }
    if (g->text) {
        double iw = 0, ih = 0;
        // Measured in bold because it is drawn in bold; the 1.0 below keeps the divisor above zero
        // for blank text.
        inkSize(cr, g->text, {kSans, 100, true}, iw, ih);
        double size = 100 * s * 0.66 / std::max({iw, ih, 1.0});
        inkCentredTextPath(cr, g->text, {kSans, size, true, false, p.color}, w / 2, h / 2);
        fillWith(cr, p.color);
        cairo_new_path(cr);
        return;
    }
    // A turned glyph needs room for its diagonal.
    double box = s * (g->turn != 0 ? 0.66 : 0.76);
    glyph(cr, g->codepoint, box, w / 2, h / 2, g->turn, g->outline, p.color);
    if (g->badge) {
        // The white disc cuts a gap into the main glyph so that the badge stands apart. A badge
        // box of 0.22 has a half diagonal of about 0.16, inside the disc's radius of 0.19.
        cairo_arc(cr, w * 0.72, h * 0.72, s * 0.19, 0, 2 * M_PI);
        fillWith(cr, {1, 1, 1, 1});
        cairo_new_path(cr);
        glyph(cr, g->badge, s * 0.22, w * 0.72, h * 0.72, 0, false, p.color);
    }
}

void drawIconPlaceholder(cairo_t* cr, double w, double h, const Params& p) {
    double s = std::min(w, h) * 0.86;
    double x = (w - s) / 2, y = (h - s) / 2;
    roundedRect(cr, x, y, s, s, s * 0.2);
    fillVertical(cr, y, y + s, hex(0xf4f5f6), hex(0xd9dcdf));
    strokeWith(cr, p.color, std::max(1.2, s * 0.05));
    cairo_new_path(cr);
    // The star's lower points reach only about 0.81 of its radius, so it is set slightly low to
    // look centred.
    star(cr, w / 2, h / 2 + s * 0.02, s * 0.3, s * 0.13, 5);
    fillWith(cr, p.color);
    cairo_new_path(cr);
}

}  // namespace art
