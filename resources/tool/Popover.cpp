// The inspector's picture buttons: a small rounded button around a drawing of the choice.

#include <cmath>

#include "resources/tool/Recipes.h"

namespace art {

void drawChoiceButton(cairo_t* cr, double w, double h, const Params& p) {
    roundedRect(cr, 1, 1, w - 2, h - 2, 6);
    fillVertical(cr, 0, h, hex(0xffffff), hex(0xdfe2e5));
    strokeWith(cr, hex(0x8c939a), 1);
    cairo_new_path(cr);
    if (!p.inner) return;
    const double m = 6;
    cairo_save(cr);
    cairo_translate(cr, m, m);
    p.inner(cr, w - 2 * m, h - 2 * m, p);
    cairo_restore(cr);
}

void drawArrowChoice(cairo_t* cr, double w, double h, const Params& p) {
    // variant: 0 horizontal, 1 rising, 2 falling, 3 vertical (heads at both ends),
    // 4 the first head only, 5 the second head only (both horizontal)
    double x0 = 0, y0 = h / 2, x1 = w, y1 = h / 2;
    if (p.variant == 1) x0 = 0, y0 = h, x1 = w, y1 = 0;
    if (p.variant == 2) x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (p.variant == 3) x0 = w / 2, y0 = 0, x1 = w / 2, y1 = h;
    bool first = p.variant != 5, second = p.variant != 4;
    double angle = std::atan2(y1 - y0, x1 - x0);
    double head = 8;
    line(cr, x0 + std::cos(angle) * (first ? head * 0.8 : 0), y0 + std::sin(angle) * (first ? head * 0.8 : 0),
         x1 - std::cos(angle) * (second ? head * 0.8 : 0), y1 - std::sin(angle) * (second ? head * 0.8 : 0),
         ink::line, 2.5);
    auto tip = [&](double x, double y, double a) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - std::cos(a - 0.45) * head, y - std::sin(a - 0.45) * head);
        cairo_line_to(cr, x - std::cos(a + 0.45) * head, y - std::sin(a + 0.45) * head);
        cairo_close_path(cr);
        fillWith(cr, ink::line);
        cairo_new_path(cr);
    };
    if (second) tip(x1, y1, angle);
    if (first) tip(x0, y0, angle + M_PI);
}

// The pictures of the colour panel's three area buttons: text ("A" over a colour bar), background
// (a filled square) and border (an outlined square).
void drawColorAreaChoice(cairo_t* cr, double w, double h, const Params& p) {
    const Rgb accent = hex(0xd0452f);
    if (p.variant == 0) {
        inkCentredTextPath(cr, "A", {"Nimbus Sans", h * 0.75, true, false, ink::line}, w / 2, h * 0.4);
        fillWith(cr, ink::line);
        cairo_rectangle(cr, 1, h - 4, w - 2, 4);
        fillWith(cr, accent);
        return;
    }
    roundedRect(cr, 2, 2, w - 4, h - 4, 3);
    if (p.variant == 1) {
        fillWith(cr, accent);
    } else {
        strokeWith(cr, accent, 3);
    }
}

// The highlight frame laid over the swatch of the current colour: a ring, clear inside.
void drawColorFrame(cairo_t* cr, double w, double h, const Params&) {
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 3);
    strokeWith(cr, hex(0xffffff), 3);
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3.5);
    strokeWith(cr, hex(0x1d1f22), 1);
}

}  // namespace art
