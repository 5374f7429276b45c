// Pictures that stand for a whole control or mark: charts, shapes, calendar, map, cover flow,
// image placeholder, sticky note, brackets, scratch-out and the red X. Each is drawn for the box
// it is given, so the palette and the inspector reuse them small.

#include <algorithm>
#include <cmath>

#include "resources/tool/Recipes.h"

namespace art {

// Line width that reads at any size: 3 points at element size, thinner when small.
static double weight(double w, double h) { return std::clamp(std::min(w, h) * 0.02, 1.2, 3.0); }

// Variant 0 gives horizontal bars, 1 upright columns and 3 a pie; any other value falls through to
// the line chart at the end.
void drawChart(cairo_t* cr, double w, double h, const Params& p) {
    double lw = weight(w, h);
    double m = std::min(w, h) * 0.08;
    double x0 = m, y0 = m, x1 = w - m, y1 = h - m;
    const double values[] = {0.55, 0.8, 0.4, 0.95, 0.65};
    const Rgb tones[] = {hex(0x5b84c4), hex(0x8fb0de), hex(0x3f5f96), hex(0xb8cbe8), hex(0x7d9cd0)};
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (p.variant == 3) {  // pie
        double r = std::min(x1 - x0, y1 - y0) / 2;
        double cx = w / 2, cy = h / 2, a = -M_PI / 2;
        const double shares[] = {0.38, 0.24, 0.2, 0.18};
        // Slices start at twelve o'clock and run clockwise, each beginning where the last ended.
        // The shares must add up to 1 or the circle would show a gap or an overlap; the first,
        // 0.38, covers about 137 degrees.
        for (int i = 0; i < 4; ++i) {
            double b = a + shares[i] * 2 * M_PI;
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, r, a, b);
            cairo_close_path(cr);
            fillWith(cr, tones[i]);
            strokeWith(cr, ink::line, lw);
            cairo_new_path(cr);
            a = b;
        }
        return;
    }
    // Axes.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0, y1);
    cairo_line_to(cr, x1, y1);
    strokeWith(cr, ink::line, lw);
    cairo_new_path(cr);
    // The data keeps two line widths away from the corner of the axes.
    double gx = x0 + lw * 2, gy1 = y1 - lw * 2;
    if (p.variant == 0 || p.variant == 1) {
        const int n = 5;
        bool horizontal = p.variant == 0;
        // Each bar gets an equal slot and fills only part of it, which leaves the gaps. In a box
        // of 300 by 200 the line is 3 wide and the margin 16, so the bars share 162 units of
        // height: slots of 32.4 holding bars about 20.7 high.
        double span = horizontal ? (gy1 - y0) : (x1 - gx);
        double slot = span / n;
        for (int i = 0; i < n; ++i) {
            double v = values[i];
            if (horizontal)
                cairo_rectangle(cr, x0 + lw / 2, y0 + i * slot + slot * 0.18, (x1 - x0 - lw) * v,
                                slot * 0.64);
            else
                cairo_rectangle(cr, gx + i * slot + slot * 0.15, y1 - lw / 2 - (y1 - y0) * v, slot * 0.7,
                                (y1 - y0) * v);
            // Fill comes before stroke so that the outline lies on top, and the path is cleared so
            // the next bar does not paint this one again.
            fillWith(cr, tones[i]);
            strokeWith(cr, ink::line, lw * 0.6);
            cairo_new_path(cr);
        }
        return;
    }
    // Line chart with a light grid.
    for (int i = 1; i <= 3; ++i) {
        // Three lines at a quarter, a half and three quarters of the height, drawn first so the
        // curve covers them.
        double y = y1 - (y1 - y0) * i / 4;
        line(cr, x0 + lw, y, x1, y, ink::faint, std::max(1.0, lw * 0.4));
    }
    const double points[] = {0.2, 0.45, 0.35, 0.7, 0.55, 0.9};
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        // Points sit in the middle of six equal slots, the first at 1/12 of the width and the last
        // at 11/12. The marker loop below repeats this formula, so the two must change together.
        double x = gx + (x1 - gx) * (i + 0.5) / n, y = y1 - (y1 - y0) * points[i];
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    strokeWith(cr, hex(0x3f5f96), lw * 1.2);
    cairo_new_path(cr);
    // A second pass, after the line has been stroked, lets the paper-coloured discs hide the line
    // beneath them.
    for (int i = 0; i < n; ++i) {
        double x = gx + (x1 - gx) * (i + 0.5) / n, y = y1 - (y1 - y0) * points[i];
        cairo_arc(cr, x, y, lw * 1.3, 0, 2 * M_PI);
        fillWith(cr, ink::paper);
        strokeWith(cr, ink::line, lw * 0.6);
        cairo_new_path(cr);
    }
}

// Each case only builds a path; the fill and stroke after the switch are shared. Variants 0 to 3
// are ellipse, rectangle, triangle and diamond, and any other value gives the star.
void drawShape(cairo_t* cr, double w, double h, const Params& p) {
    double lw = weight(w, h);
    // Half of the stroke falls outside the path, so the path is inset by that half and a little
    // more to stay in the box.
    double m = lw / 2 + 0.5;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (p.variant) {
        case 0:
            // The unit circle is stretched to the box while the path is built. Restoring before
            // the stroke keeps the line equally thick all round; the path survives, since cairo
            // does not save it with the state.
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, w / 2 - m, h / 2 - m);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            break;
        case 1:
            cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
            break;
        case 2:
            cairo_move_to(cr, w / 2, m);
            cairo_line_to(cr, w - m, h - m);
            cairo_line_to(cr, m, h - m);
            cairo_close_path(cr);
            break;
        case 3:
            cairo_move_to(cr, w / 2, m);
            cairo_line_to(cr, w - m, h / 2);
            cairo_line_to(cr, w / 2, h - m);
            cairo_line_to(cr, m, h / 2);
            cairo_close_path(cr);
            break;
        default: {
            cairo_save(cr);
            // A five-pointed star reaches less far down than up, so its centre is lowered by 4% of
            // the height.
            cairo_translate(cr, w / 2, h / 2 + h * 0.04);
            cairo_scale(cr, (w / 2 - m) / 1.0, (h / 2 - m) / 1.0);
            star(cr, 0, 0, 1, 0.45, 5);
            cairo_restore(cr);
        }
    }
    fillWith(cr, ink::paper);
    strokeWith(cr, ink::line, lw);
    cairo_new_path(cr);
}

// Painted in layers: sheet, title band, weekday names, day cells, then the grid over the cells.
// The fixed month and day make the picture the same on each run.
void drawCalendar(cairo_t* cr, double w, double h, const Params&) {
    double lw = weight(w, h) * 0.8;
    cairo_rectangle(cr, lw / 2, lw / 2, w - lw, h - lw);
    fillWith(cr, ink::paper);
    strokeWith(cr, ink::line, lw);
    cairo_new_path(cr);
    double head = h * 0.16, days = h * 0.1;
    cairo_rectangle(cr, lw, lw, w - 2 * lw, head);
    fillWith(cr, ink::fill);
    cairo_new_path(cr);
    // Below 120 units of width the text is left out and short bars stand in for the day numbers.
    bool small = w < 120;
    Text title{kSans, head * 0.55, true};
    if (!small) drawText(cr, "March 2026", title, 0, lw, w, head);
    // An angle of pi points this arrow left; the other one, at 0, points right.
    triangle(cr, w * 0.07, lw + head / 2, head * 0.45, M_PI);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
    triangle(cr, w * 0.93, lw + head / 2, head * 0.45, 0);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
    double cw = (w - 2 * lw) / 7;
    const char* names[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int i = 0; i < 7; ++i)
        if (!small)
            drawText(cr, names[i], {kSans, days * 0.6, true, false, ink::soft}, lw + i * cw, lw + head, cw,
                     days);
    // What remains below the two header strips is shared by five rows. Five are enough: they hold
    // 35 cells for 31 days.
    double top = lw + head + days, rows = 5, rh = (h - lw - top) / rows;
    line(cr, lw, top, w - lw, top, ink::faint, 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 7; ++c) {
            int day = r * 7 + c - 0;  // the month starts on a Sunday
            // The day counts from 0, so 0 to 30 are drawn and the last four cells stay empty.
            if (day >= 31) continue;
            double x = lw + c * cw, y = top + r * rh;
            // Day 17 is labelled 18 and sits in the third row, fourth column. Its blue cell is
            // painted before the label, which then turns paper-coloured to stay readable.
            if (day == 17) {
                cairo_rectangle(cr, x + 1, y + 1, cw - 2, rh - 2);
                fillWith(cr, ink::blue);
                cairo_new_path(cr);
            }
            Rgb tone = day == 17 ? ink::paper : ink::line;
            if (small) {
                // The minimum of 1 keeps the bar visible when the rows are very low.
                cairo_rectangle(cr, x + cw * 0.3, y + rh * 0.4, cw * 0.4, std::max(1.0, rh * 0.2));
                fillWith(cr, day == 17 ? ink::paper : ink::soft);
                cairo_new_path(cr);
            } else {
                drawText(cr, std::to_string(day + 1), {kSans, rh * 0.42, false, false, tone}, x, y, cw, rh);
            }
        }
    }
    // Both loops start at 1 because the outer edges already have the frame or the header line.
    for (int c = 1; c < 7; ++c) line(cr, lw + c * cw, top, lw + c * cw, h - lw, ink::faint, 1);
    for (int r = 1; r < rows; ++r) line(cr, lw, top + r * rh, w - lw, top + r * rh, ink::faint, 1);
}

// Later shapes cover earlier ones: ground, park, water, streets, avenues, pin and frame. Moving a
// step changes what lies on top.
void drawMap(cairo_t* cr, double w, double h, const Params&) {
    double s = std::min(w, h);
    cairo_rectangle(cr, 0, 0, w, h);
    fillWith(cr, hex(0xeeece6));
    cairo_new_path(cr);
    // Park and water.
    roundedRect(cr, w * 0.55, h * 0.12, w * 0.35, h * 0.22, s * 0.04);
    fillWith(cr, hex(0xc9e3bd));
    cairo_new_path(cr);
    // The water is one closed band: the upper bank runs left to right, the lower bank comes back
    // right to left.
    cairo_move_to(cr, 0, h * 0.72);
    cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.5, h * 0.9, w, h * 0.78);
    cairo_line_to(cr, w, h * 0.9);
    cairo_curve_to(cr, w * 0.5, h, w * 0.3, h * 0.74, 0, h * 0.84);
    cairo_close_path(cr);
    fillWith(cr, hex(0xaecde8));
    cairo_new_path(cr);
    // Streets: a grid and two avenues.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    double street = std::max(1.5, s * 0.025);
    for (int i = 1; i < 6; ++i) {
        // The streets are slightly oblique: each upright one drifts 5% of the width to the right
        // on its way down, each crossing one rises by 3% of the height.
        line(cr, w * i / 6, 0, w * i / 6 + w * 0.05, h, ink::paper, street);
        line(cr, 0, h * i / 7, w, h * i / 7 - h * 0.03, ink::paper, street);
    }
    // Wider than the streets and drawn after them, so the avenues run over the crossings.
    line(cr, 0, h * 0.05, w, h * 0.6, hex(0xf6d77a), street * 1.8);
    line(cr, w * 0.15, h, w * 0.4, 0, hex(0xf6d77a), street * 1.8);
    // The pin.
    double px = w * 0.46, py = h * 0.42, pr = s * 0.07;
    // The path starts at the tip, 2.2 radii below the head's centre. The arc goes from 144 to 396
    // degrees, over the top of the head, and cairo joins the tip to its start; closing the path
    // adds the other flank.
    cairo_move_to(cr, px, py + pr * 2.2);
    cairo_arc(cr, px, py, pr, M_PI * 0.8, M_PI * 2.2);
    cairo_close_path(cr);
    // The shadow leaves the path in place, so the fill and the outline reuse it and cover the
    // shadow's inner part.
    softShadow(cr, 1, pr * 0.3, 0.3);
    fillWith(cr, ink::red);
    strokeWith(cr, hex(0x7a1410), std::max(1.0, pr * 0.12));
    cairo_new_path(cr);
    cairo_arc(cr, px, py, pr * 0.38, 0, 2 * M_PI);
    fillWith(cr, ink::paper);
    cairo_new_path(cr);
    // The frame comes last to cover the ends of the streets; the inset of 0.5 puts a line of width
    // 1 just inside the edge.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    strokeWith(cr, ink::line, std::max(1.0, weight(w, h) * 0.6));
    cairo_new_path(cr);
}

static void cover(cairo_t* cr, double x, double y, double w, double h, double skew, Rgb tone, double lw) {
    // A record sleeve seen at an angle (skew > 0 leans its right side away) with its reflection.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass starts at the far end of the reflection and builds upwards, mirroring
        // the sleeve across a gap of one line width. With y = 10, h = 100 and lw = 1, the sleeve
        // ends at 110 and the reflection runs from 111 to 211.
        double top = pass == 0 ? y : y + h * 2 + lw;
        double dir = pass == 0 ? 1 : -1;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + w, top + dir * skew);
        cairo_line_to(cr, x + w, top + dir * (h - skew));
        cairo_line_to(cr, x, top + dir * h);
        cairo_close_path(cr);
        if (pass == 0) {
            fillVertical(cr, y, y + h, mix(tone, ink::paper, 0.35), tone);
            strokeWith(cr, ink::line, lw);
        } else {
            // The reflection has no outline and fades from 35% opacity beside the sleeve to
            // nothing.
            fillVertical(cr, y + h, y + h * 2, withAlpha(tone, 0.35), withAlpha(tone, 0));
        }
        cairo_new_path(cr);
    }
}

void drawCoverFlow(cairo_t* cr, double w, double h, const Params&) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0x2a2c2f), hex(0x0d0e0f));
    cairo_new_path(cr);
    double lw = std::max(1.0, weight(w, h) * 0.5);
    // The side covers are 84% of the front cover's height and start 8% lower. Their skew of 8%
    // brings the taller edge, the one facing the middle, exactly to the front cover's height.
    double ch = h * 0.58, top = h * 0.08;
    double side = ch * 0.55;
    const Rgb tones[] = {hex(0x7f8fa6), hex(0xb0876a), hex(0x6aa084), hex(0xa36f8f), hex(0x8a8f5c)};
    // Two covers on each side, leaning away, then the one in front.
    for (int i = 0; i < 2; ++i) {
        // The outer pair is drawn first and the second pair is shifted inwards by 45% of a cover,
        // so it overlaps the first. The front cover goes on last, over both.
        double off = i * side * 0.45;
        cover(cr, w * 0.06 + off, top + ch * 0.08, side, ch * 0.84, -ch * 0.08, tones[i], lw);
        cover(cr, w * 0.94 - side - off, top + ch * 0.08, side, ch * 0.84, ch * 0.08, tones[4 - i], lw);
    }
    cover(cr, w / 2 - ch / 2, top, ch, ch, 0, tones[2], lw);
    // Narrow pictures get no title, which would be too small to read.
    if (w > 200)
        drawText(cr, "Album Title", {kSans, h * 0.07, true, false, ink::paper}, 0, h * 0.86, w, h * 0.1);
}

// The sheet is filled first and its frame stroked last, with the same rectangle built again
// because the path was cleared in between.
void drawImagePlaceholder(cairo_t* cr, double w, double h, const Params&) {
    double lw = weight(w, h);
    cairo_rectangle(cr, lw / 2, lw / 2, w - lw, h - lw);
    fillWith(cr, hex(0xf1f2f3));
    cairo_new_path(cr);
    // Mountains and a sun, the usual sign for "a picture goes here".
    cairo_move_to(cr, lw, h * 0.82);
    cairo_line_to(cr, w * 0.35, h * 0.4);
    cairo_line_to(cr, w * 0.55, h * 0.62);
    cairo_line_to(cr, w * 0.7, h * 0.48);
    cairo_line_to(cr, w - lw, h * 0.8);
    cairo_line_to(cr, w - lw, h - lw);
    cairo_line_to(cr, lw, h - lw);
    cairo_close_path(cr);
    fillWith(cr, hex(0xc4c8cd));
    cairo_new_path(cr);
    // The radius follows the shorter side, so the sun stays round in an oblong box.
    cairo_arc(cr, w * 0.74, h * 0.24, std::min(w, h) * 0.09, 0, 2 * M_PI);
    fillWith(cr, hex(0xc4c8cd));
    cairo_new_path(cr);
    cairo_rectangle(cr, lw / 2, lw / 2, w - lw, h - lw);
    strokeWith(cr, ink::soft, lw);
    cairo_new_path(cr);
}

void drawStickyNote(cairo_t* cr, double w, double h, const Params&) {
    double s = std::min(w, h);
    // Fold and margin depend on the shorter side, so the corner keeps its proportions in a long
    // note.
    double fold = s * 0.16, m = s * 0.04;
    cairo_move_to(cr, m, m);
    cairo_line_to(cr, w - m, m);
    cairo_line_to(cr, w - m, h - m - fold);
    cairo_line_to(cr, w - m - fold, h - m);
    cairo_line_to(cr, m, h - m);
    cairo_close_path(cr);
    // Painted before the paper, which then hides all but the shadow's rim.
    softShadow(cr, s * 0.015, s * 0.02, 0.3);
    fillVertical(cr, 0, h, hex(0xfff3a0), hex(0xfbe36b));
    cairo_new_path(cr);
    // The turned-up corner.
    cairo_move_to(cr, w - m, h - m - fold);
    // The flap's free corner stops at 95% of the fold, just short of where a flat mirror image of
    // the cut corner would lie.
    cairo_line_to(cr, w - m - fold * 0.95, h - m - fold * 0.95);
    cairo_line_to(cr, w - m - fold, h - m);
    cairo_close_path(cr);
    fillWith(cr, hex(0xe0c54c));
    cairo_new_path(cr);
    cairo_rectangle(cr, m, m, w - 2 * m, s * 0.08);
    // Translucent white lightens the top strip while the gradient still shows through.
    fillWith(cr, {1, 1, 1, 0.25});
    cairo_new_path(cr);
}

void drawBracket(cairo_t* cr, double w, double h, const Params&) {
    // A curly brace along the height, opening to the right.
    double lw = std::clamp(w * 0.09, 1.5, 4.0);
    // The ends are at x0 on the right, the stem at xm and the tip at x1 on the left. Capping the
    // bend at 8% of the height leaves room for a straight stem in each half: at h = 100 the bends
    // take at most 12 units at each end of it.
    double x0 = w * 0.85, xm = w * 0.5, x1 = w * 0.15, r = std::min(w * 0.35, h * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Starting one line width in keeps the round cap inside the box.
    cairo_move_to(cr, x0, lw);
    cairo_curve_to(cr, xm, lw, xm, lw + r, xm, lw + r * 1.5);
    cairo_line_to(cr, xm, h / 2 - r * 1.5);
    // Both halves reach the tip along the horizontal, which makes it a sharp point. The lower half
    // repeats the upper one in mirror image.
    cairo_curve_to(cr, xm, h / 2 - r * 0.5, xm, h / 2, x1, h / 2);
    cairo_curve_to(cr, xm, h / 2, xm, h / 2 + r * 0.5, xm, h / 2 + r * 1.5);
    cairo_line_to(cr, xm, h - lw - r * 1.5);
    cairo_curve_to(cr, xm, h - lw - r, xm, h - lw, x0, h - lw);
    strokeWith(cr, ink::line, lw);
    cairo_new_path(cr);
}

void drawScratchOut(cairo_t* cr, double w, double h, const Params&) {
    // A hand's quick zigzag over the box, its turns a little uneven.
    double lw = std::clamp(std::min(w, h) * 0.05, 1.5, 4.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Eleven strokes need twelve corners, so the jitter table must hold turns + 1 values.
    const int turns = 11;
    const double jitter[] = {0.0, 0.03, -0.02, 0.04, 0.01, -0.03, 0.02, 0.0, -0.02, 0.03, 0.01, -0.01};
    double m = lw * 1.5;
    for (int i = 0; i <= turns; ++i) {
        // Even corners lie on the left, odd ones on the right and 6% of the height higher. In a
        // box of 100 by 100 the margin is 6: corner 1 lands at (97, 8) and corner 2 at (4, 22).
        double x = (i % 2 == 0 ? m : w - m) + jitter[i] * w;
        double y = m + (h - 2 * m) * i / turns + (i % 2 == 0 ? 0 : -h * 0.06);
        // std::clamp needs its lower bound not to exceed the upper, so the box must be at least
        // three line widths high, 4.5 units at the thinnest line.
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, std::clamp(y, m, h - m));
    }
    strokeWith(cr, ink::line, lw);
    cairo_new_path(cr);
}

void drawRedX(cairo_t* cr, double w, double h, const Params&) {
    double lw = std::clamp(std::min(w, h) * 0.08, 2.0, 8.0);
    double m = lw;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, m, m);
    // Both strokes go into one path and are painted by a single call. Painted apart, the
    // translucent red would be darker where they cross.
    cairo_curve_to(cr, w * 0.4, h * 0.38, w * 0.6, h * 0.6, w - m, h - m);
    cairo_move_to(cr, w - m, m * 1.2);
    cairo_curve_to(cr, w * 0.62, h * 0.4, w * 0.38, h * 0.62, m * 1.1, h - m);
    strokeWith(cr, withAlpha(ink::red, 0.9), lw);
    cairo_new_path(cr);
}

}  // namespace art
