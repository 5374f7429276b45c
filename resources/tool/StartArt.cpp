// The start-up artwork that fades out at launch: a pencil, a UI stencil, the logo and the maker's
// line, drawn light so that they read on the dark start background.

#include <algorithm>
#include <cmath>

#include "resources/tool/Recipes.h"

namespace art {

void drawPencil(cairo_t* cr, double w, double h, const Params&) {
    // Lying from the lower left (the point) to the upper right (the eraser).
    double x0 = w * 0.1, y0 = h * 0.93, x1 = w * 0.9, y1 = h * 0.07;
    double length = std::hypot(x1 - x0, y1 - y0);
    double r = 23;  // half the pencil's width
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
    double cone = 62, ferrule = length - 62, eraser = length - 34;
    // Shadow.
    cairo_save(cr);
    cairo_translate(cr, 6, 9);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, cone, -r);
    cairo_line_to(cr, length - 6, -r);
    cairo_line_to(cr, length - 6, r);
    cairo_line_to(cr, cone, r);
    cairo_close_path(cr);
    softShadow(cr, 0, 6, 0.45);
    cairo_new_path(cr);
    cairo_restore(cr);
    // Sharpened wood and the lead.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, cone, -r);
    cairo_curve_to(cr, cone + 4, -r * 0.4, cone + 4, r * 0.4, cone, r);
    cairo_close_path(cr);
    fillVertical(cr, -r, r, hex(0xf3d3a4), hex(0xc99a62));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 18, -r * 18 / cone);
    cairo_line_to(cr, 18, r * 18 / cone);
    cairo_close_path(cr);
    fillWith(cr, hex(0x3a3d42));
    cairo_new_path(cr);
    // The painted body in three facets.
    const Rgb facets[] = {hex(0xffd34d), hex(0xf5b21c), hex(0xd98b0b)};
    for (int i = 0; i < 3; ++i) {
        double a = -r + i * 2 * r / 3, b = a + 2 * r / 3;
        cairo_move_to(cr, cone + 2 - std::abs(a) * 0.1, a);
        cairo_curve_to(cr, cone + 5, a, cone + 5, b, cone + 2 - std::abs(b) * 0.1, b);
        cairo_line_to(cr, ferrule, b);
        cairo_line_to(cr, ferrule, a);
        cairo_close_path(cr);
        fillWith(cr, facets[i]);
        cairo_new_path(cr);
    }
    // Ferrule and eraser.
    cairo_rectangle(cr, ferrule, -r - 1, eraser - ferrule, 2 * r + 2);
    fillVertical(cr, -r, r, hex(0xe8ecef), hex(0x8b949c));
    cairo_new_path(cr);
    for (double x = ferrule + 6; x < eraser - 2; x += 6) line(cr, x, -r - 1, x, r + 1, hex(0x6d767e), 1.5);
    roundedRect(cr, eraser, -r, length - eraser, 2 * r, 7);
    fillVertical(cr, -r, r, hex(0xf7a8a8), hex(0xd96a6e));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawStencil(cairo_t* cr, double w, double h, const Params&) {
    // A translucent plastic template with cut-outs for drawing controls by hand.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.12);
    double pw = w * 0.86, ph = h * 0.8, x = -pw / 2, y = -ph / 2;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    auto cutouts = [&] {
        // A phone, a row of buttons, circles, check boxes, a slider slot and a triangle.
        roundedRect(cr, x + 30, y + 60, 110, 200, 18);
        roundedRect(cr, x + 50, y + 85, 70, 135, 2);
        for (int i = 0; i < 3; ++i) roundedRect(cr, x + 170, y + 60 + i * 42, 120, 28, 10);
        for (int i = 0; i < 4; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 330 + i * 38, y + 80, 6 + i * 4, 0, 2 * M_PI);
        }
        for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x + 320 + i * 40, y + 140, 24, 24);
        roundedRect(cr, x + 170, y + 200, 260, 14, 7);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 260, y + 207, 14, 0, 2 * M_PI);
        cairo_move_to(cr, x + 60, y + ph - 40);
        cairo_line_to(cr, x + 110, y + ph - 120);
        cairo_line_to(cr, x + 160, y + ph - 40);
        cairo_close_path(cr);
        roundedRect(cr, x + 200, y + ph - 130, 150, 90, 6);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 420, y + ph - 85, 40, 0, 2 * M_PI);
    };
    roundedRect(cr, x, y, pw, ph, 26);
    cutouts();
    softShadow(cr, 8, 8, 0.35);
    cairo_new_path(cr);
    roundedRect(cr, x, y, pw, ph, 26);
    cutouts();
    fillVertical(cr, y, y + ph, hex(0x9fd8c4, 0.78), hex(0x5fb29a, 0.78));
    strokeWith(cr, hex(0x2f6e5d, 0.9), 2);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Ruler along the top edge and the maker's print.
    for (int i = 0; i <= 46; ++i) {
        double tx = x + 20 + i * 10;
        if (tx > x + pw - 20) break;
        line(cr, tx, y + 4, tx, y + (i % 5 == 0 ? 22 : 13), hex(0x1d4a3e, 0.85), 1.5);
    }
    drawText(cr, "WIREMARK  UI STENCIL  No. 1", {kSans, 15, true, false, hex(0x1d4a3e, 0.85), Align::Left},
             x + 170, y + 250, 300, 24);
    cairo_restore(cr);
}

void drawLogo(cairo_t* cr, double w, double h, const Params&) {
    double s = h * 0.8, mx = 12, my = (h - s) / 2;
    // The mark: a blueprint-blue tile with a little wireframe on it.
    roundedRect(cr, mx, my, s, s, s * 0.22);
    softShadow(cr, 4, 5, 0.45);
    fillVertical(cr, my, my + s, hex(0x5b9bea), hex(0x1f5fb8));
    strokeWith(cr, hex(0xffffff, 0.85), 3);
    cairo_new_path(cr);
    Rgb chalk = hex(0xffffff, 0.95);
    double u = s / 10;
    roundedRect(cr, mx + 2 * u, my + 2 * u, 6 * u, 6 * u, u * 0.4);
    strokeWith(cr, chalk, u * 0.35);
    cairo_new_path(cr);
    line(cr, mx + 2 * u, my + 3.4 * u, mx + 8 * u, my + 3.4 * u, chalk, u * 0.35);
    cairo_rectangle(cr, mx + 2.8 * u, my + 4.3 * u, 2 * u, 2.9 * u);
    strokeWith(cr, chalk, u * 0.3);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i)
        line(cr, mx + 5.5 * u, my + (4.6 + i) * u, mx + 7.3 * u, my + (4.6 + i) * u, chalk, u * 0.3);
    // The name.
    double tx = mx + s + 24;
    Text t{kSans, 100, true, false, hex(0x000000, 0.45), Align::Left};
    double tw = 0, th = 0;
    measureText(cr, "Wiremark", t, tw, th);
    t.size = std::min(h * 0.55, t.size * (w - tx - 12) / tw);
    drawText(cr, "Wiremark", t, tx + 3, 4, w - tx, h);
    t.color = hex(0xffffff);
    drawText(cr, "Wiremark", t, tx, 0, w - tx, h);
}

void drawMakerLine(cairo_t* cr, double w, double h, const Params&) {
    Text t{kSans, h * 0.5, false, true, hex(0x000000, 0.4)};
    drawText(cr, "a Quorvel app", t, 2, 2, w, h);
    t.color = hex(0xdfe4e9);
    drawText(cr, "a Quorvel app", t, 0, 0, w, h);
}

}  // namespace art
