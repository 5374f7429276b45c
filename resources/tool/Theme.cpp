// The two themes' artwork: "Riridu" is warm wood and paper, "Classic" cool brushed metal and grey.
// Each drawing here takes the theme from its parameters.

#include <algorithm>
#include <cmath>

#include "resources/tool/Recipes.h"

namespace art {

namespace {

// Paints the themed panels, headers, canvas and backdrop from one set of colours per theme. Each
// drawing looks up its theme's set and branches on its wood flag where the two materials need
// different painting, so a colour change belongs in the set and a change of material in the
// branches. Shared helpers lay the ground, sink an area and draw a drawer's grip. Order matters
// throughout: ground first, then seams and shading, then text, since later strokes cover earlier
// ones. The current cairo path carries over between calls, so the code clears it after use.
struct Look {
    Rgb panel;      // panel base (metal) or light wood
    Rgb panelDark;  // dark wood, or the rail's metal
    Rgb rail;       // the grip edge of a drawer
    Rgb pane;       // behind the palette's buttons
    Rgb paper;      // canvas ground
    Rgb grid, gridMajor;
    Rgb label, labelShadow;
    Rgb headerTop, headerBottom;
    bool wood;
};

// Both sets are built on the first call and returned by reference, so callers may hold them. Any
// theme other than Riridu gets the Classic set.
const Look& look(Theme t) {
    static const Look riridu = {hex(0xcf9c62),      hex(0x93602f), hex(0x6f4423), hex(0xf6eedb),
                                hex(0xfbf5e6),      hex(0xefe3c8), hex(0xe3d0aa), hex(0xfff4dc),
                                hex(0x3b2412, 0.8), hex(0xa86f38), hex(0x7a4a22), true};
    static const Look classic = {hex(0xb3bbc3),       hex(0x8e979f), hex(0x7b848d), hex(0xe5e9ed),
                                 hex(0xf6f8fa),       hex(0xe2e7ed), hex(0xcfd7e0), hex(0x262d34),
                                 hex(0xffffff, 0.75), hex(0xe2e7eb), hex(0xa4adb6), false};
    return t == Theme::Riridu ? riridu : classic;
}

// The dark flag selects the deeper tones used for grips and the page tray.
void ground(cairo_t* cr, int x, int y, int w, int h, const Look& l, bool vertical, int seed,
            bool dark = false) {
    if (l.wood) {
        Rgb light = dark ? l.panelDark : l.panel;
        // Dark wood moves one step down the scale: the panel's deep tone becomes the light one,
        // and the rail colour mixed with black becomes the deep one.
        Rgb deep = dark ? mix(l.rail, hex(0x000000), 0.25) : l.panelDark;
        paintWood(cr, x, y, w, h, {light, deep, vertical, seed});
    } else {
        paintMetal(cr, x, y, w, h, {dark ? l.panelDark : l.panel, 0.08, vertical, seed});
    }
}

// A recessed area: a darker rim at the top and left, a light one at the bottom and right.
void inset(cairo_t* cr, double x, double y, double w, double h, double r, double depth) {
    roundedRect(cr, x, y, w, h, r);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Each pass reaches one point inside the left and top edges but only touches the right and
    // bottom ones, because the outline is a point wider and higher there. Strengths fall off as
    // depth / (i + 1): a depth of 0.18 gives 0.18, 0.09, 0.06 and 0.045.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        roundedRect(cr, x - i, y - i, w + 2 * i + 1, h + 2 * i + 1, r + i);
        cairo_set_line_width(cr, 2 + i * 2);
        cairo_set_source_rgba(cr, 0, 0, 0, depth / (i + 1));
        cairo_stroke(cr);
    }
    // The clip must go before the light outline, which lies just outside the area and would be cut
    // away.
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, x - 0.5, y - 0.5, w + 1, h + 1, r);
    strokeWith(cr, {1, 1, 1, 0.35}, 1);
    cairo_new_path(cr);
}

// The grip edge of a drawer: ridges to take hold of, or a brass knob on wood.
void grip(cairo_t* cr, double x, double w, double h, const Look& l) {
    double cy = h / 2;
    if (l.wood) {
        // A 24-point rail gives a radius of 7.68 and a 27-point rail 8.64; the cap of 9 holds for
        // wider ones.
        double r = std::min(w * 0.32, 9.0);
        cairo_arc(cr, x + w / 2, cy, r, 0, 2 * M_PI);
        softShadow(cr, 1.5, 2, 0.45);
        cairo_pattern_t* g = cairo_pattern_create_radial(x + w / 2 - r / 3, cy - r / 3, 1, x + w / 2, cy, r);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.6);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.45, 0.14);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        // Drops only this function's reference; the context holds its own while the pattern is its
        // source.
        cairo_pattern_destroy(g);
        strokeWith(cr, hex(0x4a3110), 1);
        cairo_new_path(cr);
        return;
    }
    // Seven ridges, 7 points apart, run from 21 above the middle to 21 below.
    for (int i = -3; i <= 3; ++i) {
        double y = cy + i * 7;
        line(cr, x + w * 0.28, y, x + w * 0.72, y, hex(0x4d555d), 2);
        line(cr, x + w * 0.28, y + 1.5, x + w * 0.72, y + 1.5, hex(0xffffff, 0.6), 1);
    }
}

}  // namespace

void drawCanvas(cairo_t* cr, double w, double h, const Params& p) {
    const Look& l = look(p.theme);
    int W = static_cast<int>(w), H = static_cast<int>(h);
    if (l.wood)
        paintPaper(cr, 0, 0, W, H, l.paper, 17);
    else {
        cairo_rectangle(cr, 0, 0, w, h);
        fillWith(cr, l.paper);
        cairo_new_path(cr);
    }
    // The 100-point lines come second so that they cover the fine lines at the same places.
    for (int step : {20, 100}) {
        Rgb c = step == 20 ? l.grid : l.gridMajor;
        // The half point centres a one-point line on a pixel column, which keeps it sharp.
        for (int x = step; x < W; x += step) line(cr, x + 0.5, 0, x + 0.5, h, c, 1);
        for (int y = step; y < H; y += step) line(cr, 0, y + 0.5, w, y + 0.5, c, 1);
    }
    if (l.wood) {
        // A red margin rule, as on a sketch pad.
        line(cr, 60.5, 0, 60.5, h, hex(0xe7a6a0), 1.5);
    }
}

void drawBackground(cairo_t* cr, double w, double h, const Params& p) {
    const Look& l = look(p.theme);
    int W = static_cast<int>(w), H = static_cast<int>(h);
    if (l.wood)
        paintWood(cr, 0, 0, W, H, {l.panel, l.panelDark, false, 5});
    else
        paintMetal(cr, 0, 0, W, H, {hex(0x59616a), 0.09, false, 5});
    // Clear in the middle, darker outwards. At 768 by 1024 the shade starts 230 points from the
    // centre and would reach 0.45 at 768; the corners, 640 away, get about 0.34.
    cairo_pattern_t* v =
        cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.3, w / 2, h / 2, std::hypot(w, h) * 0.6);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

void drawPageStripPanel(cairo_t* cr, double w, double h, const Params& p) {
    // The strip sits 24 points left of the screen's edge; its last 24 points are the grip that
    // stays in view when it is collapsed.
    const Look& l = look(p.theme);
    int W = static_cast<int>(w), H = static_cast<int>(h);
    const int railX = W - 24;
    ground(cr, 0, 0, railX, H, l, true, 11);
    ground(cr, railX, 0, W - railX, H, l, true, 12, true);
    line(cr, railX - 0.5, 0, railX - 0.5, h, hex(0x000000, 0.45), 1);
    line(cr, railX + 0.5, 0, railX + 0.5, h, hex(0xffffff, 0.35), 1);
    line(cr, w - 0.5, 0, w - 0.5, h, hex(0x000000, 0.55), 1);
    grip(cr, railX, W - railX, h, l);
    // With a width of 170 the rail starts at 146 and this area spans 28 to 140, 6 points short of
    // it. It begins 4 points inside the part that is on screen.
    inset(cr, 28, 66, railX - 34, h - 96, 6, 0.18);
}

void drawPalettePanel(cairo_t* cr, double w, double h, const Params& p) {
    // Its first 27 points are the grip that shows while the palette is collapsed.
    const Look& l = look(p.theme);
    int W = static_cast<int>(w), H = static_cast<int>(h);
    const int railW = 27;
    ground(cr, 0, 0, railW, H, l, true, 21, true);
    ground(cr, railW, 0, W - railW, H, l, true, 22);
    line(cr, 0.5, 0, 0.5, h, hex(0x000000, 0.55), 1);
    // As on the page strip, the light line falls on the rail's side of the seam and the dark one
    // on the panel's.
    line(cr, railW - 0.5, 0, railW - 0.5, h, hex(0xffffff, 0.35), 1);
    line(cr, railW + 0.5, 0, railW + 0.5, h, hex(0x000000, 0.45), 1);
    grip(cr, 0, railW, h, l);
}

void drawPalettePane(cairo_t* cr, double w, double h, const Params& p) {
    const Look& l = look(p.theme);
    if (l.wood) {
        paintPaper(cr, 0, 0, static_cast<int>(w), static_cast<int>(h), l.pane, 23);
    } else {
        cairo_rectangle(cr, 0, 0, w, h);
        fillHorizontal(cr, 0, w, mix(l.pane, hex(0xffffff), 0.3), l.pane);
        cairo_new_path(cr);
    }
    inset(cr, 0, 0, w, h, 0, 0.14);
}

void drawCategoryHeader(cairo_t* cr, double w, double h, const Params& p) {
    const Look& l = look(p.theme);
    int W = static_cast<int>(w), H = static_cast<int>(h);
    if (l.wood) {
        // Adding the variant gives each category its own seed, 31 for All up to 34 for Markup.
        paintWood(cr, 0, 0, W, H, {l.headerTop, l.headerBottom, false, 31 + p.variant});
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, 0, h, hex(0xffffff, 0.18), hex(0x000000, 0.15));
        cairo_new_path(cr);
    } else {
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, 0, h, l.headerTop, l.headerBottom);
        cairo_new_path(cr);
    }
    line(cr, 0, 0.5, w, 0.5, hex(0xffffff, 0.7), 1);
    line(cr, 0, h - 0.5, w, h - 0.5, hex(0x000000, 0.5), 1);
    Text t{kSans, 14, true, false, l.labelShadow};
    // The shadow goes first, so the label covers it: a dark one a point above on wood, a light one
    // a point below on metal.
    drawText(cr, p.text, t, 0, l.wood ? -1 : 1, w, h);
    t.color = l.label;
    drawText(cr, p.text, t, 0, 0, w, h);
}

void drawPageDispenser(cairo_t* cr, double w, double h, const Params& p) {
    // A tray of blank pages to take a new one from.
    const Look& l = look(p.theme);
    Rgb sheet = l.wood ? hex(0xfdf7e8) : hex(0xffffff);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 8);
    softShadow(cr, 1, 1.5, 0.4);
    cairo_save(cr);
    // The ground fills a plain rectangle, so the clip keeps it inside the rounded tray.
    cairo_clip_preserve(cr);
    ground(cr, 0, 0, static_cast<int>(w), static_cast<int>(h), l, false, 41, true);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 8);
    fillVertical(cr, 0, h, hex(0xffffff, 0.25), hex(0x000000, 0.12));
    strokeWith(cr, hex(0x000000, 0.55), 1);
    cairo_new_path(cr);
    // Three sheets fanned in the tray.
    for (int i = 2; i >= 0; --i) {
        // Counting down paints the rearmost sheet first, at (14, 11) and greyest; the front one
        // ends at (8, 7), untinted, under the plus sign.
        double x = 8 + i * 3, y = 7 + i * 2;
        cairo_rectangle(cr, x, y, 26, 28);
        fillWith(cr, mix(sheet, hex(0x9aa0a6), i * 0.12));
        strokeWith(cr, hex(0x000000, 0.35), 1);
        cairo_new_path(cr);
    }
    Text plus{kSans, 22, true, false, l.wood ? hex(0x93602f) : hex(0x4a6a8a)};
    drawText(cr, "+", plus, 8, 6, 26, 28);
    Text t{kSans, 12, true, false, l.labelShadow};
    drawText(cr, "New Page", t, 40, l.wood ? -1 : 1, w - 46, h);
    t.color = l.label;
    drawText(cr, "New Page", t, 40, 0, w - 46, h);
}

}  // namespace art
