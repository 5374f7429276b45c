// Flat pieces that controls stretch (areas, lines, markers, guides) and the inspector's rows.

#include <cmath>

#include "resources/tool/Recipes.h"

namespace art {

// Draws plain backgrounds, markers and separators that fill the w by h area from the origin. Solid
// areas and guides take their colour from p.color; the other pieces ignore their parameters and
// use fixed colours. Each lays a path, fills it, often adds edges, and leaves no path behind,
// either through cairo_new_path or through a cairo_fill that consumes it.
void drawSolid(cairo_t* cr, double w, double h, const Params& p) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillWith(cr, p.color);
    cairo_new_path(cr);
}

void drawResizeMarker(cairo_t* cr, double w, double h, const Params&) {
    // Keeps 2.5 free around the circle for the white ring and the shadow. At 24 by 24 the radius
    // is 9.5 and the ring reaches 10.3.
    double r = std::min(w, h) / 2 - 2.5;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    softShadow(cr, 0.8, 1.2, 0.35);
    // The inner circle is shifted up and left by a third of the radius, which puts the highlight
    // off centre and makes the disc look round.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2 - r / 3, h / 2 - r / 3, 1, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.75, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.38, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // Releases only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(g);
    strokeWith(cr, {1, 1, 1, 1}, 1.6);
    cairo_new_path(cr);
}

void drawGuide(cairo_t* cr, double w, double h, const Params& p) {
    // Dashed along the long side; the views show the middle of it unscaled.
    bool horizontal = w >= h;
    double length = horizontal ? w : h;
    setColor(cr, p.color);
    // Dashes of 6 repeat every 10. The last is not shortened: a length of 24 gives dashes at 0, 10
    // and 20, the last reaching 26.
    for (double s = 0; s < length; s += 10) {
        if (horizontal)
            cairo_rectangle(cr, s, 0, 6, h);
        else
            cairo_rectangle(cr, 0, s, w, 6);
    }
    cairo_fill(cr);
}

void drawPropertyRow(cairo_t* cr, double w, double h, const Params&) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0xfafbfc), hex(0xe9ecef));
    cairo_new_path(cr);
    line(cr, 0, 0.5, w, 0.5, hex(0xffffff), 1);
    line(cr, 0, h - 0.5, w, h - 0.5, hex(0xc4c9cf), 1);
}

void drawImportButton(cairo_t* cr, double w, double h, const Params&) {
    roundedRect(cr, 1, 1, w - 2, h - 2, 8);
    fillVertical(cr, 1, h - 1, hex(0x6d9be0), hex(0x2f63b8));
    strokeWith(cr, hex(0x244e93), 1.2);
    cairo_new_path(cr);
    // A faint white layer over the upper half gives the gloss, inset so the outline keeps its
    // colour.
    roundedRect(cr, 2.5, 2.5, w - 5, h / 2 - 2, 6);
    setColor(cr, {1, 1, 1, 0.18});
    cairo_fill(cr);
}

void drawWarningTriangle(cairo_t* cr, double w, double h, const Params&) {
    double m = 2;
    cairo_move_to(cr, w / 2, m + 1);
    cairo_line_to(cr, w - m, h - m - 2);
    cairo_line_to(cr, m, h - m - 2);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillVertical(cr, 0, h, hex(0xffe066), hex(0xf2b200));
    strokeWith(cr, hex(0x9a6b00), 2.5);
    cairo_new_path(cr);
    // The box spans 28% to 88% of the height, which puts the mark below the middle, where the
    // triangle is wide enough.
    drawText(cr, "!", {kSans, h * 0.55, true, false, hex(0x3a2a00)}, 0, h * 0.28, w, h * 0.6);
}

void drawMenuRow(cairo_t* cr, double w, double h, const Params&) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0x3b3f44), hex(0x24272b));
    cairo_new_path(cr);
    line(cr, 0, 0.5, w, 0.5, hex(0x50555b), 1);
    line(cr, 0, h - 0.5, w, h - 0.5, hex(0x111214), 1);
}

void drawMenuSeparator(cairo_t* cr, double w, double h, const Params&) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillWith(cr, hex(0x1c1e21));
    cairo_new_path(cr);
    // A dark line directly above a light one reads as a groove; they meet at h / 2.
    line(cr, 12, h / 2 - 0.5, w - 12, h / 2 - 0.5, hex(0x0c0d0e), 1);
    line(cr, 12, h / 2 + 0.5, w - 12, h / 2 + 0.5, hex(0x45494e), 1);
}

}  // namespace art
