// The quick-help screens: a chalk sketch of the editor with handwritten notes on what to touch.

#include <algorithm>
#include <cmath>

#include "resources/tool/Recipes.h"

namespace art {

namespace {

const Rgb kChalk = {0.86, 0.9, 0.94, 0.55};
const Rgb kNote = {1.0, 0.86, 0.35, 1};

void sketchRect(cairo_t* cr, double x, double y, double w, double h, double r = 4) {
    roundedRect(cr, x, y, w, h, r);
    strokeWith(cr, kChalk, 2);
    cairo_new_path(cr);
}

// A curved arrow from the note (x0, y0) to the thing it explains (x1, y1).
void pointer(cairo_t* cr, double x0, double y0, double x1, double y1, double bend = 0.25) {
    // The bend moves the middle sideways by that share of the arrow's length. From (0, 0) to (100,
    // 0) with 0.25 it becomes (50, -25), above the line; a negative bend curves the other way.
    double mx = (x0 + x1) / 2 + (y1 - y0) * bend, my = (y0 + y1) / 2 - (x1 - x0) * bend;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    strokeWith(cr, kNote, 3);
    cairo_new_path(cr);
    // Both control points are the same, so the curve arrives along the line from (mx, my) and the
    // head is turned to match. Its two strokes are 16 long, 0.5 radian to either side.
    double a = std::atan2(y1 - my, x1 - mx);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - std::cos(a - 0.5) * 16, y1 - std::sin(a - 0.5) * 16);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - std::cos(a + 0.5) * 16, y1 - std::sin(a + 0.5) * 16);
    strokeWith(cr, kNote, 3);
    cairo_new_path(cr);
}

void note(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
          Align align = Align::Left) {
    drawText(cr, text, {kHand, 22, true, false, kNote, align, true}, x, y, w, h);
}

}  // namespace

// The chalk goes first so that the notes lie on top. Each arrow aims at a shape drawn earlier,
// through coordinates worked out separately, so moving a shape means moving its arrow as well.
void drawHelp(cairo_t* cr, double w, double h, const Params&) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0x263038), hex(0x161b20));
    cairo_new_path(cr);
    // The editor's layout: toolbar, page strip on the left, palette on the right, page between.
    const double top = 44, strip = 146, palette = 124, bottom = h - 20;
    // At 1024 x 768 the page starts at (170, 74) and is 706 x 634.
    const double px = w - palette, cx = strip + 24, cw = px - 24 - cx, cy = top + 30, ch = bottom - cy - 40;
    Text chalkLabel{kSans, 12, true, false, kChalk};
    sketchRect(cr, 6, 4, w - 12, top - 8);
    struct Button {
        const char* name;
        double x, width;
    };
    // The left buttons have fixed places; the right four are measured from w in steps of 56, so
    // they keep to the right edge.
    const Button buttons[] = {{"Projects", 14, 84},  {"Undo", 110, 42},     {"Redo", 160, 42},
                              {"Info", w - 228, 48}, {"Edit", w - 172, 48}, {"Tools", w - 116, 48},
                              {"Play", w - 60, 48}};
    for (const Button& b : buttons) {
        sketchRect(cr, b.x, 10, b.width, 24, 6);
        drawText(cr, b.name, chalkLabel, b.x, 10, b.width, 24);
    }
    drawText(cr, "Wiremark", {kSans, 18, true, false, kChalk}, 0, 4, w, top - 8);
    sketchRect(cr, 0, top + 4, strip, bottom - top - 4);
    sketchRect(cr, 18, top + 14, 109, 43, 8);
    for (double y = top + 70; y + 76 < bottom - 10; y += 85) sketchRect(cr, 22, y, 102, 76, 2);
    sketchRect(cr, px, top + 4, palette, bottom - top - 4);
    // Stops early to keep room for the three stacked rows drawn next, which begin 112 above
    // bottom.
    for (double y = top + 60; y + 40 < bottom - 110; y += 60) sketchRect(cr, px + 30, y, 80, 40, 3);
    for (int i = 0; i < 3; ++i) sketchRect(cr, px + 28, bottom - 13 - 33 * (3 - i), palette - 28, 33, 0);
    sketchRect(cr, cx, cy, cw, ch, 2);
    // Three controls on the page, the first one selected.
    const bool landscape = w > h;
    const double ax = cx + 40, ay = cy + (landscape ? 50 : 110), aw = std::min(200.0, cw * 0.45), ah = 36;
    sketchRect(cr, ax, ay, aw, ah, 3);
    // Six dots: left, middle and right on the top and bottom edges.
    for (double mx : {ax, ax + aw / 2, ax + aw})
        for (double my : {ay, ay + ah}) {
            cairo_arc(cr, mx, my, 5, 0, 2 * M_PI);
            fillWith(cr, hex(0x3d8bf2));
            cairo_new_path(cr);
        }
    sketchRect(cr, ax, ay + 60, cw * 0.45, 120, 2);
    sketchRect(cr, ax, ay + 205, 90, 30, 8);

    drawText(cr, "Quick Help", {kHand, 46, true, false, hex(0xffffff)}, cx, cy + ch * 0.45, cw, 60);
    drawText(cr, "tap anywhere to close", {kHand, 20, false, false, kChalk}, cx, cy + ch * 0.45 + 56, cw, 30);

    const double nw = std::min(330.0, cw * 0.6);
    // Narrower when upright so the two top notes stay apart: at 768 x 1024 this one ends at x =
    // 330 and the next begins at 350.
    note(cr, "Your projects, undo and redo", cx + 10, top + 16, landscape ? 260 : 150, 56);
    pointer(cr, cx + 14, top + 28, 136, 38);
    note(cr, "Info: the selected control\u2019s properties. Tools: export, themes, help.", px - 24 - nw,
         top + 16, nw, 70, Align::Right);
    // Ends 4 below the Info button, whose centre is at w - 204; the next arrow does the same for
    // Tools at w - 92.
    pointer(cr, px - 60, top + 20, w - 206, 38);
    pointer(cr, px - 30, top + 34, w - 92, 38);
    const double dy = cy + ch * (landscape ? 0.28 : 0.33);
    note(cr, "Drag a control from the palette onto the page, or just tap it", px - 34 - nw * 0.85, dy,
         nw * 0.85, 70, Align::Right);
    // Aims halfway down the left edge of the first palette box, which runs from top + 60 to top +
    // 100.
    pointer(cr, px - 30, dy + 20, px + 28, top + 80, -0.2);
    note(cr, "Your pages: tap to open, hold and drag to reorder, + adds one", cx + 14, cy + ch * 0.64,
         cw * 0.42, 90);
    // Ends just right of the second page box, which starts at top + 155.
    pointer(cr, cx + 20, cy + ch * 0.64 + 8, strip - 18, top + 170);
    const double sx = ax + aw + 34;
    note(cr, "Tap a control to select it; drag its blue dots to resize", sx, ay + 12, px - 40 - sx, 70);
    pointer(cr, sx - 4, ay + 26, ax + aw + 10, ay + ah / 2 + 4);
    drawText(cr, "Pinch to zoom \u2022 two fingers to pan \u2022 two-finger drag selects several",
             {kHand, 18, true, false, kNote, Align::Center, true}, cx + 10, cy + ch - 50, cw - 20, 44);
}

}  // namespace art
