// The small pieces that element classes place inside their boxes: radio and check marks, knobs,
// arrow ends, the video strip, the browser's buttons, the page strip's paper clip.

#include <cmath>

#include "resources/tool/Recipes.h"

namespace art {

// The outline is 2 wide and centred on the circle, so it reaches r + 1. In a 20 x 20 picture r is
// 8.5 and the outline stops at 9.5, half a pixel inside the edge.
void drawRadio(cairo_t* cr, double w, double h, const Params& p) {
    double r = std::min(w, h) / 2 - 1.5;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    fillVertical(cr, 0, h, hex(0xffffff), hex(0xe4e6e8));
    strokeWith(cr, ink::line, 2);
    // The fill and stroke helpers leave the path in place, which is how one circle is both filled
    // and outlined. Without this reset the dot's arc would be joined to the ring's path.
    cairo_new_path(cr);
    // Variant 0 is the empty state; any other value gets the dot.
    if (p.variant == 0) return;
    cairo_arc(cr, w / 2, h / 2, r * 0.48, 0, 2 * M_PI);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
}

void drawCheckBox(cairo_t* cr, double w, double h, const Params& p) {
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 2.5);
    fillVertical(cr, 0, h, hex(0xffffff), hex(0xe4e6e8));
    strokeWith(cr, ink::line, 2);
    cairo_new_path(cr);
    if (p.variant == 0) return;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, w * 0.22, h * 0.52);
    cairo_line_to(cr, w * 0.43, h * 0.74);
    cairo_line_to(cr, w * 0.8, h * 0.26);
    // The tick scales with the box but is kept at least 2 thick: at w = 20 it is 2.6, at w = 12 it
    // would be 1.56 and becomes 2.
    strokeWith(cr, ink::line, std::max(2.0, w * 0.13));
    cairo_new_path(cr);
}

void drawDropdownArrow(cairo_t* cr, double w, double h, const Params&) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0xf2f3f4), hex(0xd2d5d8));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 2.5, h);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
    // The angle is where the point faces, 0 being right and a quarter turn down, since y grows
    // downward. The shift to the right roughly centres it in the space beside the 2.5 wide
    // divider.
    triangle(cr, w / 2 + 1, h / 2 + 1, std::min(w, h) * 0.42, M_PI / 2);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
}

void drawSliderKnob(cairo_t* cr, double w, double h, const Params&) {
    double r = std::min(w, h) / 2 - 2;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    // The shadow takes its shape from the knob's path and goes first, so the fill covers the part
    // under the knob.
    softShadow(cr, 1, 1.5, 0.35);
    fillVertical(cr, 0, h, hex(0xffffff), hex(0xd5d8db));
    strokeWith(cr, ink::line, 2);
    cairo_new_path(cr);
}

void drawBackButtonEnd(cairo_t* cr, double w, double h, const Params&) {
    // The pointed end of a back button, point on the left; the box's lines meet its right edge.
    cairo_move_to(cr, w + 1, 0);
    cairo_line_to(cr, 0, h / 2);
    cairo_line_to(cr, w + 1, h);
    cairo_close_path(cr);
    fillWith(cr, ink::paper);
    cairo_new_path(cr);
    // A second, open path draws only the two slanted lines. Stroking the filled triangle would
    // also put a line down the right edge, where the box is meant to join on.
    cairo_move_to(cr, w, 1.5);
    cairo_line_to(cr, 1.8, h / 2);
    cairo_line_to(cr, w, h - 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeWith(cr, ink::line, 3);
    cairo_new_path(cr);
}

void drawPopoverArrow(cairo_t* cr, double w, double h, const Params& p) {
    // Points up; its base is open so that it joins the box's top line.
    cairo_move_to(cr, 0, h + 1);
    cairo_line_to(cr, w / 2, 1.5);
    cairo_line_to(cr, w, h + 1);
    cairo_close_path(cr);
    // The colour comes from the parameters, so the arrow can match its box. The base lies one
    // pixel below the picture, so the fill runs right to the bottom edge.
    fillWith(cr, p.color);
    cairo_new_path(cr);
    cairo_move_to(cr, 1, h);
    cairo_line_to(cr, w / 2, 2);
    cairo_line_to(cr, w - 1, h);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeWith(cr, ink::line, 3);
    cairo_new_path(cr);
}

void drawArrowHead(cairo_t* cr, double w, double h, const Params&) {
    // Drawn pointing down: each head is turned a quarter to point away from the line.
    cairo_move_to(cr, 2, 1);
    cairo_line_to(cr, w - 2, 1);
    cairo_line_to(cr, w / 2, h - 1);
    cairo_close_path(cr);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
}

void drawVideoPlay(cairo_t* cr, double w, double h, const Params&) {
    cairo_move_to(cr, w * 0.25, h * 0.15);
    cairo_line_to(cr, w * 0.85, h * 0.5);
    cairo_line_to(cr, w * 0.25, h * 0.85);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillWith(cr, ink::line);
    strokeWith(cr, ink::line, 1.5);
    cairo_new_path(cr);
}

void drawVideoVolume(cairo_t* cr, double w, double h, const Params&) {
    cairo_move_to(cr, w * 0.1, h * 0.38);
    cairo_line_to(cr, w * 0.3, h * 0.38);
    cairo_line_to(cr, w * 0.55, h * 0.15);
    cairo_line_to(cr, w * 0.55, h * 0.85);
    cairo_line_to(cr, w * 0.3, h * 0.62);
    cairo_line_to(cr, w * 0.1, h * 0.62);
    cairo_close_path(cr);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 1; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, w * 0.55, h * 0.5, w * 0.16 * i, -M_PI / 4, M_PI / 4);
        strokeWith(cr, ink::line, 1.6);
    }
    cairo_new_path(cr);
}

void drawVideoTimeline(cairo_t* cr, double w, double h, const Params&) {
    roundedRect(cr, 1, h * 0.2, w - 2, h * 0.6, h * 0.3);
    fillWith(cr, ink::paper);
    strokeWith(cr, ink::line, 1.5);
    cairo_new_path(cr);
    // The filled part is 40 percent of the width and is painted over the full track.
    roundedRect(cr, 1, h * 0.2, w * 0.4, h * 0.6, h * 0.3);
    fillWith(cr, ink::soft);
    cairo_new_path(cr);
}

void drawBrowserButtons(cairo_t* cr, double w, double h, const Params&) {
    // Back, forward, reload and home, each in a rounded button.
    const int n = 4;
    // Three gaps of 4 come off first: at w = 132 each button is 30 wide, starting at 0, 34, 68 and
    // 102.
    double bw = (w - (n - 1) * 4) / n;
    for (int i = 0; i < n; ++i) {
        double x = i * (bw + 4);
        roundedRect(cr, x + 1, 1, bw - 2, h - 2, 4);
        fillVertical(cr, 0, h, hex(0xffffff), hex(0xd8dbde));
        strokeWith(cr, ink::line, 1.5);
        cairo_new_path(cr);
        double cx = x + bw / 2, cy = h / 2, s = h * 0.42;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (i < 2) {
            triangle(cr, cx, cy, s * 1.2, i == 0 ? M_PI : 0);
            fillWith(cr, ink::line);
        } else if (i == 2) {
            // Sweeps 324 degrees and leaves a gap of 36 at the top, beside the arrow head.
            cairo_arc(cr, cx, cy, s * 0.55, -M_PI * 0.35, M_PI * 1.45);
            strokeWith(cr, ink::line, 1.8);
            cairo_new_path(cr);
            triangle(cr, cx + s * 0.5, cy - s * 0.5, s * 0.55, M_PI * 0.1);
            fillWith(cr, ink::line);
        } else {
            cairo_move_to(cr, cx - s * 0.7, cy);
            cairo_line_to(cr, cx, cy - s * 0.7);
            cairo_line_to(cr, cx + s * 0.7, cy);
            cairo_line_to(cr, cx + s * 0.5, cy);
            cairo_line_to(cr, cx + s * 0.5, cy + s * 0.65);
            cairo_line_to(cr, cx - s * 0.5, cy + s * 0.65);
            cairo_line_to(cr, cx - s * 0.5, cy);
            cairo_close_path(cr);
            fillWith(cr, ink::line);
        }
        cairo_new_path(cr);
    }
}

void drawPaperClip(cairo_t* cr, double w, double h, const Params&) {
    // A gem clip standing up, as if it held the page's top edge: three nested turns of wire.
    const double cx = w / 2, k = w / 20, v = h / 29;
    // The clip is laid out on a grid of 20 by 29. Horizontal distances are widened by 1.35 about u
    // = 10, so the arc radii carry the same factor: at w = 20, x(12.2) is 12.97, which is 10 plus
    // the first radius of 2.97.
    auto x = [&](double u) { return cx + (u - 10) * 1.35 * k; };
    // Each straight run ends where the next arc begins, so the wire is one unbroken line from its
    // inner end to its outer end. In these negative arcs, pi to 0 passes the bottom and 0 to -pi
    // the top.
    auto wire = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x(7.8), 10 * v);
        cairo_line_to(cr, x(7.8), 21 * v);
        cairo_arc_negative(cr, x(10), 21 * v, 2.2 * 1.35 * k, M_PI, 0);
        cairo_line_to(cr, x(12.2), 4.5 * v);
        cairo_arc_negative(cr, x(9.5), 4.5 * v, 2.7 * 1.35 * k, 0, -M_PI);
        cairo_line_to(cr, x(6.8), 24.5 * v);
        cairo_arc_negative(cr, x(10), 24.5 * v, 3.2 * 1.35 * k, M_PI, 0);
        cairo_line_to(cr, x(13.2), 9 * v);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_save(cr);
    cairo_translate(cr, 0.8, 1);
    wire();
    strokeWith(cr, {0, 0, 0, 0.3}, 2.4);
    cairo_restore(cr);
    wire();
    strokeWith(cr, hex(0x4f5863), 2.2);
    wire();
    // The pale line is narrower than the dark one under it, which leaves 0.65 of dark edge on each
    // side.
    strokeWith(cr, hex(0xe3e7ec), 0.9);
    cairo_new_path(cr);
}

}  // namespace art
