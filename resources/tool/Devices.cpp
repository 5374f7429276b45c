// Device frames (phone and tablet, both orientations) and their on-screen keyboards.

#include <algorithm>
#include <cmath>
#include <vector>

#include "resources/tool/Recipes.h"

namespace art {

namespace {

// A device drawn upright: its body and where its screen sits in it.
struct Device {
    double width, height;                       // upright body
    // Opposite margins are equal: 20 + 320 + 20 = 360 and 97.5 + 480 + 97.5 = 675 for the phone,
    // and 77 on every side for the tablet. The sideways frame depends on this.
    double screenX, screenY, screenW, screenH;  // screen in the upright body
    double radius;
    bool phone;
};

// The frames are sized so that the screen is exactly the device's screen in points.
const Device kPhone = {360, 675, 20, 97.5, 320, 480, 50, true};
const Device kTablet = {922, 1178, 77, 77, 768, 1024, 56, false};

// Draws the device upright from the origin, scaled by s; frame turns the coordinates first when it
// should lie on its side. The screen itself is left to frame.
void body(cairo_t* cr, const Device& d, double s) {
    double lw = std::max(3 * s, 1.2);
    double W = d.width * s, H = d.height * s;
    // Side buttons first, so the body covers their inner half.
    auto bump = [&](double x, double y, double bw, double bh) {
        roundedRect(cr, x, y, bw, bh, std::min(bw, bh) / 2);
        fillWith(cr, hex(0xd9dcdf));
        strokeWith(cr, ink::line, lw * 0.8);
        cairo_new_path(cr);
    };
    const double e = lw / 2;  // the buttons stand just inside the picture's edge
    if (d.phone) {
        bump(e, 110 * s, 9 * s, 26 * s);
        bump(e, 160 * s, 9 * s, 40 * s);
        bump(e, 210 * s, 9 * s, 40 * s);
        bump(W - 80 * s, e, 50 * s, 9 * s);
    } else {
        bump(W - e - 9 * s, 140 * s, 9 * s, 60 * s);
        bump(W - e - 9 * s, 210 * s, 9 * s, 60 * s);
        bump(W - 140 * s, e, 70 * s, 9 * s);
    }
    // Leaves room for the buttons. At s = 1 the body's outline runs at 5.5 and a left button
    // starts at 1.5, so about 4 of its 9 points stand out.
    const double in = 4 * s;
    roundedRect(cr, lw / 2 + in, lw / 2 + in, W - lw - 2 * in, H - lw - 2 * in, d.radius * s);
    fillHorizontal(cr, 0, W, hex(0xf5f6f7), hex(0xe2e4e7));
    strokeWith(cr, ink::line, lw);
    cairo_new_path(cr);
    // The bezel's inner edge.
    roundedRect(cr, 11 * s, 11 * s, W - 22 * s, H - 22 * s, (d.radius - 8) * s);
    strokeWith(cr, ink::faint, std::max(1.5 * s, 0.8));
    cairo_new_path(cr);
    double cx = W / 2;
    double below = (d.screenY + d.screenH) * s, bottomBezel = H - below;
    double above = d.screenY * s;
    // Home button.
    double hr = std::min(bottomBezel * 0.3, 30 * s);
    // Centred in the bottom bezel. The radius is 0.3 of that bezel, 29.25 for the phone and 23.1
    // for the tablet at s = 1, both under the cap of 30.
    cairo_arc(cr, cx, below + bottomBezel / 2, hr, 0, 2 * M_PI);
    fillVertical(cr, below, H, hex(0xffffff), hex(0xd9dcdf));
    strokeWith(cr, ink::line, lw * 0.8);
    cairo_new_path(cr);
    roundedRect(cr, cx - hr * 0.38, below + bottomBezel / 2 - hr * 0.38, hr * 0.76, hr * 0.76, hr * 0.18);
    strokeWith(cr, ink::soft, lw * 0.5);
    cairo_new_path(cr);
    // Camera, and the phone's speaker slot.
    if (d.phone) {
        roundedRect(cr, cx - 30 * s, above / 2 - 3.5 * s, 60 * s, 7 * s, 3.5 * s);
        fillWith(cr, hex(0x9ca1a7));
        strokeWith(cr, ink::line, 1.5 * s);
        cairo_new_path(cr);
        cairo_arc(cr, cx, above / 2 - 22 * s, 5 * s, 0, 2 * M_PI);
    } else {
        cairo_arc(cr, cx, above / 2, 6 * s, 0, 2 * M_PI);
    }
    // Paints the circle that either branch left as the current path.
    fillWith(cr, hex(0x5a6068));
    cairo_new_path(cr);
}

void statusBar(cairo_t* cr, double x, double y, double w, double s) {
    double h = 20 * s;
    cairo_rectangle(cr, x, y, w, h);
    fillWith(cr, hex(0xe9ebed));
    cairo_new_path(cr);
    line(cr, x, y + h - 0.5 * s, x + w, y + h - 0.5 * s, ink::faint, 1 * s);
    if (s < 0.5) return;  // too small to read
    Text t{kSans, 11 * s, false, false, ink::line, Align::Left};
    drawText(cr, "Carrier", t, x + 6 * s, y, 80 * s, h);
    t.bold = true;
    t.align = Align::Center;
    drawText(cr, "9:41", t, x, y, w, h);
    // Battery.
    double bx = x + w - 32 * s, by = y + 6 * s;
    cairo_rectangle(cr, bx, by, 22 * s, 9 * s);
    strokeWith(cr, ink::line, 1.2 * s);
    cairo_new_path(cr);
    // The charge fills 15 of the 18 points between the battery's margins. With its nub the battery
    // is 24 wide and starts 32 from the right, which leaves 8 free.
    cairo_rectangle(cr, bx + 2 * s, by + 2 * s, 15 * s, 5 * s);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
    cairo_rectangle(cr, bx + 22 * s, by + 3 * s, 2 * s, 3 * s);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
}

// Only one side of the picture sets the scale, so the picture has to have the body's proportions:
// 360 x 675 upright or 675 x 360 sideways gives the phone s = 1. The body is drawn turned, but the
// screen and status bar are drawn unturned so that the text reads level.
void frame(cairo_t* cr, double w, double h, const Device& d, bool landscape) {
    double s = landscape ? h / d.width : w / d.width;
    cairo_save(cr);
    if (landscape) {
        // Turned a quarter anticlockwise: the home button ends on the right.
        cairo_translate(cr, 0, h);
        // With this translate and turn an upright point (x, y) lands at (y, h - x), so the body's
        // bottom goes to the right and its left side to the bottom.
        cairo_rotate(cr, -M_PI / 2);
    }
    body(cr, d, s);
    cairo_restore(cr);
    double sx = d.screenX * s, sy = d.screenY * s, sw = d.screenW * s, sh = d.screenH * s;
    // The turn puts the screen's top at h - (screenX + screenW) * s. That equals screenX * s only
    // because the side margins match: for the phone, 360 - 340 = 20.
    if (landscape) {
        sx = d.screenY * s;
        sy = d.screenX * s;
        std::swap(sw, sh);
    }
    cairo_rectangle(cr, sx, sy, sw, sh);
    fillWith(cr, ink::paper);
    cairo_new_path(cr);
    statusBar(cr, sx, sy, sw, s);
    cairo_rectangle(cr, sx, sy, sw, sh);
    strokeWith(cr, ink::line, std::max(2 * s, 1.0));
    cairo_new_path(cr);
}

enum class Symbol { None, Shift, Delete, Hide };

// Widths are in units of one letter key. An empty label with no symbol is a spacer that takes room
// but is not drawn; the tablet's space bar has a blank as its label, so it is drawn.
struct Key {
    const char* label;
    double units;
    bool special = false;
    Symbol symbol = Symbol::None;
};

const Key kShift = {"", 1.5, true, Symbol::Shift};
const Key kDelete = {"", 1.5, true, Symbol::Delete};
using Row = std::vector<Key>;

// Each row adds up to the total that keyboard uses, 10 for the phone and 11.5 for the tablet. The
// tablet's bottom row is 1 + 7 + 1 + 1 + 1.5, with a left shift key of one unit instead of
// kShift's 1.5.
std::vector<Row> letterRows(bool tablet) {
    Row top, middle, bottom;
    for (const char* k : {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"}) top.push_back({k, 1});
    for (const char* k : {"A", "S", "D", "F", "G", "H", "J", "K", "L"}) middle.push_back({k, 1});
    for (const char* k : {"Z", "X", "C", "V", "B", "N", "M"}) bottom.push_back({k, 1});
    if (tablet) {
        top.push_back(kDelete);
        middle.insert(middle.begin(), {"", 0.5});
        middle.push_back({"return", 2, true});
        bottom.insert(bottom.begin(), {"", 1, true, Symbol::Shift});
        bottom.push_back({"!,", 1});
        bottom.push_back({"?.", 1});
        bottom.push_back(kShift);
        Row last = {{".?123", 1.5, true}, {" ", 7.5}, {".?123", 1.5, true}, {"", 1, true, Symbol::Hide}};
        return {top, middle, bottom, last};
    }
    middle.insert(middle.begin(), {"", 0.5});
    middle.push_back({"", 0.5});
    bottom.insert(bottom.begin(), kShift);
    bottom.push_back(kDelete);
    Row last = {{"123", 2.5, true}, {"space", 5}, {"return", 2.5, true}};
    return {top, middle, bottom, last};
}

// Each branch only builds a path around (cx, cy), and the one stroke at the end draws it. Whatever
// is not Shift or Delete is drawn as Hide, so callers must leave out None, as drawKey does.
void drawSymbol(cairo_t* cr, double cx, double cy, double s, Symbol symbol) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double lw = std::max(1.0, s * 0.12);
    if (symbol == Symbol::Shift) {
        cairo_move_to(cr, cx, cy - s / 2);
        cairo_line_to(cr, cx + s / 2, cy);
        cairo_line_to(cr, cx + s / 4, cy);
        cairo_line_to(cr, cx + s / 4, cy + s / 2);
        cairo_line_to(cr, cx - s / 4, cy + s / 2);
        cairo_line_to(cr, cx - s / 4, cy);
        cairo_line_to(cr, cx - s / 2, cy);
        cairo_close_path(cr);
    } else if (symbol == Symbol::Delete) {
        cairo_move_to(cr, cx - s * 0.65, cy);
        cairo_line_to(cr, cx - s * 0.3, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.6, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.6, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.38);
        cairo_close_path(cr);
        cairo_move_to(cr, cx - s * 0.05, cy - s * 0.17);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.17);
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.17);
        cairo_line_to(cr, cx - s * 0.05, cy + s * 0.17);
    } else {
        // Hide the keyboard: a small keyboard over a down chevron.
        cairo_rectangle(cr, cx - s * 0.55, cy - s * 0.5, s * 1.1, s * 0.65);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx - s * 0.35 + i * s * 0.35, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.35 + i * s * 0.35 + 0.01, cy - s * 0.3);
        }
        cairo_move_to(cr, cx - s * 0.2, cy + s * 0.3);
        cairo_line_to(cr, cx, cy + s * 0.5);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.3);
    }
    strokeWith(cr, ink::line, lw);
    cairo_new_path(cr);
}

void drawKey(cairo_t* cr, double x, double y, double w, double h, const Key& key, double s) {
    // The darker copy, set 1.2 * s lower, shows only as a lip under the key.
    roundedRect(cr, x, y + 1.2 * s, w, h, 5 * s);
    fillWith(cr, hex(0x898e95));
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, 5 * s);
    fillWith(cr, key.special ? hex(0xadb3bb) : ink::paper);
    cairo_new_path(cr);
    // Labels longer than three characters get smaller type: 123 is large, while space, return and
    // .?123 are small.
    bool word = std::string(key.label).size() > 3;
    Text t{kSans, h * (word ? 0.32 : 0.48), false, false, ink::line};
    drawText(cr, key.label, t, x, y, w, h);
    if (key.symbol != Symbol::None) drawSymbol(cr, x + w / 2, y + h / 2, h * 0.42, key.symbol);
}

void keyboard(cairo_t* cr, double w, double h, bool tablet) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0xd5d9de), hex(0xbcc2c9));
    cairo_new_path(cr);
    line(cr, 0, 0.5, w, 0.5, hex(0x8d939a), 1);
    std::vector<Row> rows = letterRows(tablet);
    double units = tablet ? 11.5 : 10;
    // Each key is drawn one gap smaller than its cell, and the gap taken off the width becomes the
    // left margin. At w = 320 on the phone the gap is 4.48 and the unit 31.55, so the keys run
    // from 4.48 to 315.52 with equal margins.
    double gap = w / units * 0.14;
    double unit = (w - gap) / units;
    double rowH = (h - gap) / rows.size();
    double s = unit / 32;
    for (size_t r = 0; r < rows.size(); ++r) {
        double total = 0;
        for (const Key& k : rows[r]) total += k.units;
        // Centres a row that falls short of the total; a full row starts at the gap.
        double x = gap + (units - total) * unit / 2;
        double y = gap + r * rowH;
        for (const Key& k : rows[r]) {
            double kw = k.units * unit;
            if (k.label[0] != 0 || k.symbol != Symbol::None) drawKey(cr, x, y, kw - gap, rowH - gap, k, s);
            x += kw;
        }
    }
}

}  // namespace

void drawDeviceFrame(cairo_t* cr, double w, double h, const Params& p) {
    // variant: 0 phone upright, 1 phone sideways, 2 tablet sideways, 3 tablet upright
    bool tablet = p.variant >= 2;
    bool landscape = p.variant == 1 || p.variant == 2;
    frame(cr, w, h, tablet ? kTablet : kPhone, landscape);
}

void drawKeyboard(cairo_t* cr, double w, double h, const Params& p) {
    // variant: 0 phone, 1 tablet
    keyboard(cr, w, h, p.variant == 1);
}

}  // namespace art
