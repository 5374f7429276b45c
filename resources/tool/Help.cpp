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
void pointer(cairo_t* cr, double x0, double y0, double x1, double y1) {
    double mx = (x0 + x1) / 2 + (y1 - y0) * 0.25, my = (y0 + y1) / 2 - (x1 - x0) * 0.25;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    strokeWith(cr, kNote, 3);
    cairo_new_path(cr);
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

void drawHelp(cairo_t* cr, double w, double h, const Params&) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0x263038), hex(0x161b20));
    cairo_new_path(cr);
    bool landscape = w > h;
    double top = 44, strip = 146, palette = 124, bottom = h - 20;
    // Toolbar with its buttons.
    sketchRect(cr, 6, 4, w - 12, top - 8);
    const double left[] = {14, 110, 160};
    const char* leftNames[] = {"Projects", "Undo", "Redo"};
    for (int i = 0; i < 3; ++i) {
        sketchRect(cr, left[i], 10, i == 0 ? 84 : 42, 24, 6);
        drawText(cr, leftNames[i], {kSans, 12, true, false, kChalk}, left[i], 10, i == 0 ? 84 : 42, 24);
    }
    const char* rightNames[] = {"Info", "Edit", "Tools", "Play"};
    for (int i = 0; i < 4; ++i) {
        double x = w - 60 - (3 - i) * 56;
        sketchRect(cr, x, 10, 48, 24, 6);
        drawText(cr, rightNames[i], {kSans, 12, true, false, kChalk}, x, 10, 48, 24);
    }
    drawText(cr, "Wiremark", {kSans, 18, true, false, kChalk}, 0, 4, w, top - 8);
    // Page strip with thumbnails, palette with its buttons, the page between them.
    sketchRect(cr, 0, top + 4, strip, bottom - top - 4);
    for (int i = 0; i < 4; ++i) sketchRect(cr, 22, top + 70 + i * 85, 102, 76, 2);
    sketchRect(cr, 18, top + 14, 109, 43, 8);
    double px = w - palette;
    sketchRect(cr, px, top + 4, palette, bottom - top - 4);
    for (int i = 0; i < 6; ++i) sketchRect(cr, px + 38, top + 60 + i * 60, 80, 40, 3);
    double cx = strip + 24, cw = px - 24 - cx, cy = top + 30, ch = bottom - cy - 40;
    sketchRect(cr, cx, cy, cw, ch, 2);
    sketchRect(cr, cx + 40, cy + 50, 180, 36, 3);
    sketchRect(cr, cx + 40, cy + 110, cw * 0.5, 120, 2);
    sketchRect(cr, cx + 80, cy + 260, 90, 30, 8);

    drawText(cr, "Quick Help", {kHand, 46, true, false, hex(0xffffff)}, cx, cy + ch * 0.42, cw, 60);
    drawText(cr, "tap anywhere to close", {kHand, 20, false, false, kChalk}, cx, cy + ch * 0.42 + 56, cw, 30);

    // Notes, placed for the orientation.
    double nx = cx + cw * 0.52, nw = cw * 0.46;
    note(cr, "Your projects, undo and redo", 60, top + 22, 200, 60);
    pointer(cr, 150, top + 30, 150, 36);
    note(cr, "Info edits the selected control; Tools: export, themes, help", w - 520, top + 24, 300, 80,
         Align::Right);
    pointer(cr, w - 210, top + 40, w - 200, 36);
    pointer(cr, w - 200, top + 56, w - 80, 36);
    note(cr, "Drag a control from the palette onto the page, or tap it", nx, cy + 20, nw - 10, 90,
         Align::Right);
    pointer(cr, px - 30, cy + 70, px + 34, top + 80);
    note(cr, "Your pages: tap to open, hold and drag to reorder, + adds one", cx + 10, bottom - 170,
         cw * 0.42, 110);
    pointer(cr, cx + 20, bottom - 120, strip - 20, top + 250);
    note(cr, "Tap a control to select it, drag its blue dots to resize. Pinch to zoom, two fingers to pan.",
         nx, landscape ? bottom - 190 : bottom - 260, nw - 10, 120, Align::Right);
    pointer(cr, nx + 20, landscape ? bottom - 170 : bottom - 240, cx + 230, cy + 80);
}

}  // namespace art
