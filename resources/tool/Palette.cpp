// The palette's button pictures: each a small wireframe of its control, 80 points wide.

#include <algorithm>
#include <cmath>

#include "resources/tool/Recipes.h"

namespace art {

namespace {

// Paints miniature pictures of controls with cairo, each filling a w by h area whose top left
// corner is the origin. Layers go down back to front, so a later fill hides whatever lies under
// it, and the order of calls inside a picture matters. The current path lives in the shared
// context, so a shape is filled or stroked and then dropped with cairo_new_path before the next
// one starts. Pictures that borrow another drawing, such as a slider knob or a sticky note, shift
// the origin between cairo_save and cairo_restore and pass parameters through. Many offsets are
// fixed numbers chosen for the 80 point width, while others follow w and h.
const double kLine = 1.5;

// Insets the path by half the line width so that the outline stays inside the given rectangle.
// With x = 2 and w = 76 the path runs from 2.75 to 77.25 and the stroke covers 2 to 78. A fill
// laid on top later must start kLine inside the box to leave the outline visible.
void box(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double radius = 0) {
    roundedRect(cr, x + kLine / 2, y + kLine / 2, w - kLine, h - kLine, radius);
    fillWith(cr, fill);
    strokeWith(cr, ink::line, kLine);
    cairo_new_path(cr);
}

// The radius of half the height gives fully round ends, so a bar 3 high has a radius of 1.5. There
// is no outline.
void bar(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    roundedRect(cr, x, y, w, h, h / 2);
    fillWith(cr, c);
    cairo_new_path(cr);
}

// Grey bars standing for lines of text.
void textLines(cairo_t* cr, double x, double y, double w, double lineH, int lines) {
    // Rows are 1.7 line heights apart, so bars 3 high start every 5.1 and leave gaps of 2.1. The
    // height used depends on lineH and lines alone, and callers have to leave room for it.
    for (int i = 0; i < lines; ++i) {
        // The last line is cut to 60% like the end of a paragraph. For the others (i * 7) % 3
        // cycles through 0, 1, 2, giving 85%, 92.5% and 100% of w, a ragged edge that is the same
        // on each run. Four lines come out as 85, 92.5, 100 and 60%; a single line counts as the
        // last and gets 60%.
        double lw = i == lines - 1 ? w * 0.6 : w * (0.85 + 0.15 * ((i * 7) % 3) / 2.0);
        bar(cr, x, y + i * lineH * 1.7, std::min(lw, w), lineH, ink::faint);
    }
}

// Leaves Text::wrap at its default of false, so text that must break into lines has to call
// drawText itself, as palLoremIpsum does.
void label(cairo_t* cr, const std::string& text, double size, double x, double y, double w, double h,
           Align align = Align::Center, bool bold = false, Rgb color = ink::line) {
    drawText(cr, text, {kSans, size, bold, false, color, align}, x, y, w, h);
}

}  // namespace

// Centres p.inner in the area, less a margin of 2 on each side, at the largest size that keeps
// p.aspect (width over height). For 80 by 60 and an aspect of 1, the 76 by 56 space shrinks to 56
// by 56 at (12, 2). An aspect of zero or less uses the whole space, and an empty p.inner draws
// nothing.
void drawFitted(cairo_t* cr, double w, double h, const Params& p) {
    if (!p.inner) return;
    double m = 2;
    double bw = w - 2 * m, bh = h - 2 * m;
    if (p.aspect > 0) {
        if (bw / bh > p.aspect)
            bw = bh * p.aspect;
        else
            bh = bw / p.aspect;
    }
    cairo_save(cr);
    cairo_translate(cr, (w - bw) / 2, (h - bh) / 2);
    // The inner drawing gets the same p, so it sees the caller's variant, text and colour, but
    // with the reduced size.
    p.inner(cr, bw, bh, p);
    cairo_restore(cr);
}

void palBrowser(cairo_t* cr, double w, double h, const Params&) {
    box(cr, 1, 1, w - 2, h - 2, ink::paper, 3);
    cairo_rectangle(cr, 2, 2, w - 4, 13);
    fillWith(cr, ink::fill);
    cairo_new_path(cr);
    line(cr, 2, 15, w - 2, 15, ink::line, kLine);
    // The dots sit at x = 7, 13 and 19 with radius 2, so they end at 21 and leave a gap before the
    // address box at 25.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 7 + i * 6, 8.5, 2, 0, 2 * M_PI);
        fillWith(cr, ink::soft);
        cairo_new_path(cr);
    }
    box(cr, 25, 5, w - 30, 7, ink::paper, 2);
    // Three lines from y = 21 end at 34.2, just above the picture block at 37. Changing the count
    // or line height here means moving the block and the text beside it.
    textLines(cr, 6, 21, w - 12, 3, 3);
    cairo_rectangle(cr, 6, 37, 22, 12);
    fillWith(cr, ink::faint);
    cairo_new_path(cr);
    textLines(cr, 32, 38, w - 38, 3, 2);
}

void palTabPanel(cairo_t* cr, double w, double h, const Params&) {
    double tabH = 12, tw = 22;
    box(cr, 1, tabH, w - 2, h - tabH - 1, ink::paper);
    // Runs right to left so that the first tab, the selected one, is painted last. Tabs are 22
    // wide and 23 apart, so their 1.5 wide outlines overlap slightly and the selected tab's edge
    // has to end up on top.
    for (int i = 2; i >= 0; --i) {
        double x = 3 + i * (tw + 1);
        roundedRect(cr, x, 2, tw, tabH + 1, 2);
        fillWith(cr, i == 0 ? ink::paper : ink::fill);
        strokeWith(cr, ink::line, kLine);
        cairo_new_path(cr);
    }
    line(cr, 3.5, tabH + 0.75, 3 + tw - 0.5, tabH + 0.75, ink::paper, kLine);
    for (int i = 0; i < 3; ++i) bar(cr, 3 + i * (tw + 1) + 4, 6, tw - 8, 3, i == 0 ? ink::line : ink::soft);
    textLines(cr, 7, tabH + 8, w - 14, 3, 3);
}

void palDataGrid(cairo_t* cr, double w, double h, const Params&) {
    // The header is one of the 6 rows. At 80 by 56 a row is 8 high and a column 26 wide, so header
    // bars are 14.3 long and the others 18.2.
    double top = 4, rows = 6, cols = 3, rh = (h - 2 * top) / rows, cw = (w - 2) / cols;
    cairo_rectangle(cr, 1, top, w - 2, rh);
    fillWith(cr, ink::fill);
    cairo_new_path(cr);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            bar(cr, 1 + c * cw + 4, top + r * rh + rh / 2 - 1.5, cw * (r == 0 ? 0.55 : 0.7), 3,
                r == 0 ? ink::line : ink::faint);
    for (int r = 1; r < rows; ++r) line(cr, 1, top + r * rh, w - 1, top + r * rh, ink::soft, 1);
    for (int c = 1; c < cols; ++c) line(cr, 1 + c * cw, top, 1 + c * cw, h - top, ink::soft, 1);
    // Drawn after the inner rules so that the outline covers their ends at the left and right
    // edges.
    cairo_rectangle(cr, 1 + kLine / 2, top, w - 2 - kLine, h - 2 * top);
    strokeWith(cr, ink::line, kLine);
    cairo_new_path(cr);
}

void palContainer(cairo_t* cr, double w, double h, const Params&) { box(cr, 4, 4, w - 8, h - 8, ink::paper); }

void palTextArea(cairo_t* cr, double w, double h, const Params&) {
    box(cr, 2, 2, w - 4, h - 4, ink::paper);
    // The width of w - 24 stops the lines at w - 17, clear of the scroll track that starts at w -
    // 11.
    textLines(cr, 7, 9, w - 24, 3, 4);
    cairo_rectangle(cr, w - 11, 3, 8, h - 6);
    fillWith(cr, hex(0xeeeff0));
    cairo_new_path(cr);
    bar(cr, w - 9.5, 6, 5, 14, ink::soft);
}

void palVideoPlayer(cairo_t* cr, double w, double h, const Params&) {
    box(cr, 2, 2, w - 4, h - 4, ink::paper);
    double strip = 14;
    line(cr, 2, h - 2 - strip, w - 2, h - 2 - strip, ink::line, kLine);
    // Centred on (h - strip) / 2, the middle of the picture area above the control strip, and not
    // on the middle of the whole box.
    triangle(cr, w / 2 + 1, (h - strip) / 2, 16, 0);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
    triangle(cr, 10, h - 2 - strip / 2, 7, 0);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
    bar(cr, 18, h - 2 - strip / 2 - 1.5, w - 36, 3, ink::faint);
    // Painted over the full-length bar to show 40% played. At w = 80 the track is 44 long and the
    // played part 17.6.
    bar(cr, 18, h - 2 - strip / 2 - 1.5, (w - 36) * 0.4, 3, ink::soft);
    cairo_rectangle(cr, w - 14, h - 2 - strip / 2 - 2, 3, 4);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
}

void palNavBar(cairo_t* cr, double w, double h, const Params&) {
    double y = 7, bh = h - 14, cw = (w - 4) / 3;
    box(cr, 2, y, w - 4, bh, ink::fill);
    // Lightens the first cell only, inset by kLine so the bar's outline survives. Together with
    // the bold first label it marks the current page.
    cairo_rectangle(cr, 2 + kLine, y + kLine, cw - kLine, bh - 2 * kLine);
    fillWith(cr, ink::paper);
    cairo_new_path(cr);
    for (int i = 1; i < 3; ++i) line(cr, 2 + i * cw, y, 2 + i * cw, y + bh, ink::line, 1);
    const char* items[] = {"Home", "Blog", "About"};
    for (int i = 0; i < 3; ++i) label(cr, items[i], 8, 2 + i * cw, y, cw, bh, Align::Center, i == 0);
}

void palScrollBar(cairo_t* cr, double w, double h, const Params&) {
    double y = h / 2 - 7;
    box(cr, 2, y, w - 4, 14, ink::paper);
    box(cr, 20, y + 2.5, 26, 9, ink::fill, 1);
    triangle(cr, 8, h / 2, 6, M_PI);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
    triangle(cr, w - 8, h / 2, 6, 0);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
}

void palLine(cairo_t* cr, double w, double h, const Params&) {
    line(cr, 4, h / 2, w - 4, h / 2, ink::line, 3);
}

void palBreadCrumbs(cairo_t* cr, double w, double h, const Params&) {
    label(cr, "Home \u203a Shop \u203a Item", 8.5, 0, 0, w, h, Align::Center, false, ink::blue);
}

void palLinkBar(cairo_t* cr, double w, double h, const Params&) {
    label(cr, "One | Two | Three", 9, 0, 0, w, h, Align::Center, false, ink::blue);
    // The underline has fixed ends meant for the first word and is not measured from the text, so
    // a new text, font or size needs new numbers.
    line(cr, 7, h / 2 + 6, 24, h / 2 + 6, ink::blue, 1);
}

// Any variant other than 0 gets the small size.
void palTitle(cairo_t* cr, double w, double h, const Params& p) {
    // variant: 0 big title, 1 small title
    label(cr, p.text, p.variant == 0 ? 17 : 12, 0, 0, w, h, Align::Center, true);
}

void palParagraph(cairo_t* cr, double w, double, const Params&) { textLines(cr, 6, 6, w - 12, 3, 4); }

void palLoremIpsum(cairo_t* cr, double w, double h, const Params&) {
    drawText(cr, "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do.",
             {kSans, 6.5, false, false, ink::line, Align::Left, true}, 5, 0, w - 10, h);
}

void palOrderedList(cairo_t* cr, double w, double, const Params&) {
    for (int i = 0; i < 3; ++i) {
        // Items are 14 apart. The bar's offset of 3.5 centres its 3 points in the 10 high number
        // box, and i % 2 shortens the middle bar by 14.
        double y = 6 + i * 14;
        label(cr, std::to_string(i + 1) + ".", 9, 5, y, 14, 10, Align::Left, true);
        bar(cr, 19, y + 3.5, w - 26 - (i % 2) * 14, 3, ink::faint);
    }
}

void palInputBox(cairo_t* cr, double w, double h, const Params&) {
    box(cr, 2, 6, w - 4, h - 12, ink::paper);
    label(cr, "Input text", 9, 7, 6, w, h - 12, Align::Left, false, ink::soft);
}

void palButton(cairo_t* cr, double w, double h, const Params&) {
    // Built without box because the fill is a gradient. The inset of 4.75 plus half the stroke
    // puts the outline's outer edge at 4, where the gradient also begins.
    roundedRect(cr, 4.75, 4.75, w - 9.5, h - 9.5, 5);
    fillVertical(cr, 4, h - 4, hex(0xf4f5f6), hex(0xd0d3d6));
    strokeWith(cr, ink::line, kLine);
    cairo_new_path(cr);
    label(cr, "Button", 10, 0, 0, w, h, Align::Center, true);
}

void palSelect(cairo_t* cr, double w, double h, const Params&) {
    box(cr, 2, 6, w - 4, h - 12, ink::paper);
    // Starts at 7.5 and stops at w - 3.5, which is the inner edge of the box outline, so the
    // arrow's background does not paint over the frame.
    cairo_rectangle(cr, w - 17, 7.5, 13.5, h - 15);
    fillWith(cr, ink::fill);
    cairo_new_path(cr);
    line(cr, w - 17, 6, w - 17, h - 6, ink::line, kLine);
    triangle(cr, w - 10, h / 2 + 0.5, 7, M_PI / 2);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
    label(cr, "Select", 9, 7, 6, w, h - 12, Align::Left);
}

void palLink(cairo_t* cr, double w, double h, const Params&) {
    label(cr, "A Link", 11, 0, 0, w, h, Align::Center, false, ink::blue);
    line(cr, 23, h / 2 + 7, w - 23, h / 2 + 7, ink::blue, 1);
}

void palChoice(cairo_t* cr, double w, double h, const Params& p) {
    // variant: 0 radio button, 1 check box
    Params on = p;
    // In p the variant picks radio button or check box, whereas the control drawers get a variant
    // of their own. The copy fixes that at 1 for both kinds, so the caller's value never reaches
    // them.
    on.variant = 1;
    cairo_save(cr);
    cairo_translate(cr, 5, h / 2 - 7);
    if (p.variant == 0)
        drawRadio(cr, 14, 14, on);
    else
        drawCheckBox(cr, 14, 14, on);
    cairo_restore(cr);
    label(cr, p.text, 9, 23, 0, w - 23, h, Align::Left);
}

void palIPhoneTabs(cairo_t* cr, double w, double h, const Params&) {
    // The foot of a phone screen with its tab bar.
    box(cr, 2, 2, w - 4, h - 4, ink::paper, 3);
    double bh = 22, y = h - 2 - bh;
    cairo_rectangle(cr, 3, y, w - 6, bh - 1);
    fillWith(cr, ink::fill);
    cairo_new_path(cr);
    line(cr, 2, y, w - 2, y, ink::line, kLine);
    // The three tabs share the full width, unlike palIPadTabs. At w = 80 each is about 24.7 wide,
    // with stars centred near 15.3, 40 and 64.7.
    double tw = (w - 6) / 3;
    cairo_rectangle(cr, 3, y + 1, tw, bh - 2);
    fillWith(cr, ink::paper);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        star(cr, 3 + tw * (i + 0.5), y + 8, 5, 2.2, 5);
        fillWith(cr, i == 0 ? ink::line : ink::soft);
        cairo_new_path(cr);
        bar(cr, 3 + tw * i + tw * 0.25, y + 15, tw * 0.5, 2.5, ink::soft);
    }
    textLines(cr, 8, 9, w - 16, 3, 3);
}

void palIPadTabs(cairo_t* cr, double w, double h, const Params&) {
    box(cr, 2, 2, w - 4, h - 4, ink::paper, 3);
    double bh = 20, y = h - 2 - bh;
    cairo_rectangle(cr, 3, y, w - 6, bh - 1);
    fillWith(cr, ink::fill);
    cairo_new_path(cr);
    line(cr, 2, y, w - 2, y, ink::line, kLine);
    // Tabs keep a fixed width of 16 and are centred as a group: at w = 80 they run from x = 16 to
    // 64, with bare strip on both sides.
    double tw = 16, x0 = w / 2 - tw * 1.5;
    cairo_rectangle(cr, x0, y + 1, tw, bh - 2);
    fillWith(cr, ink::paper);
    cairo_new_path(cr);
    // Counts to 3 inclusive because three tabs need four edges.
    for (int i = 0; i <= 3; ++i) line(cr, x0 + i * tw, y, x0 + i * tw, h - 2, ink::soft, 1);
    for (int i = 0; i < 3; ++i) {
        star(cr, x0 + tw * (i + 0.5), y + 7.5, 4.5, 2, 5);
        fillWith(cr, i == 0 ? ink::line : ink::soft);
        cairo_new_path(cr);
        bar(cr, x0 + tw * i + 3, y + 14, tw - 6, 2.5, ink::soft);
    }
    textLines(cr, 8, 9, w - 16, 3, 3);
}

void palToolBar(cairo_t* cr, double w, double h, const Params&) {
    cairo_rectangle(cr, 1, 3, w - 2, (h - 6) / 2);
    fillWith(cr, hex(0x666666));
    cairo_new_path(cr);
    cairo_rectangle(cr, 1, 3 + (h - 6) / 2, w - 2, (h - 6) / 2);
    fillWith(cr, hex(0x333333));
    cairo_new_path(cr);
    label(cr, "Title", 11, 0, 3, w, h - 6, Align::Center, true, ink::paper);
}

void palListView(cairo_t* cr, double w, double h, const Params&) {
    box(cr, 2, 2, w - 4, h - 4, ink::paper, 3);
    double rh = (h - 4) / 3;
    for (int i = 0; i < 3; ++i) {
        double y = 2 + i * rh;
        if (i > 0) line(cr, 2, y, w - 2, y, ink::soft, 1);
        bar(cr, 8, y + rh / 2 - 1.5, 32 + (i % 2) * 10, 3, ink::soft);
        // The path is left open, so the stroke draws just the two arms of the chevron.
        cairo_move_to(cr, w - 12, y + rh / 2 - 3.5);
        cairo_line_to(cr, w - 8.5, y + rh / 2);
        cairo_line_to(cr, w - 12, y + rh / 2 + 3.5);
        strokeWith(cr, ink::soft, 1.5);
        cairo_new_path(cr);
    }
}

void palBackButton(cairo_t* cr, double w, double h, const Params&) {
    double y = 6, bh = h - 12, x = 10;
    cairo_move_to(cr, x, y + bh / 2);
    cairo_line_to(cr, x + 10, y);
    cairo_line_to(cr, w - 12, y);
    cairo_line_to(cr, w - 12, y + bh);
    cairo_line_to(cr, x + 10, y + bh);
    cairo_close_path(cr);
    // Rounds the outline's corners, above all the pointed left tip, where a mitred join would
    // stick out past the shape.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillWith(cr, ink::paper);
    strokeWith(cr, ink::line, kLine);
    cairo_new_path(cr);
    // The text box starts at x + 8 and ends at w - 12, the button's right edge, so the word is
    // centred on the body rather than on the whole shape with its tip.
    label(cr, "Back", 10, x + 8, y, w - x - 20, bh, Align::Center, true);
}

void palOnOff(cairo_t* cr, double w, double h, const Params&) {
    double y = 5, bh = h - 10, x = 10, bw = w - 20;
    box(cr, x, y, bw, bh, ink::paper);
    // The dark part ends exactly at the divider: at w = 80 it starts at 11.5, is 34.5 wide and
    // stops at 46, which is x + bw * 0.6. Change the 0.6 here, in the divider and in the label
    // together.
    cairo_rectangle(cr, x + kLine, y + kLine, bw * 0.6 - kLine, bh - 2 * kLine);
    fillWith(cr, hex(0x555555));
    cairo_new_path(cr);
    line(cr, x + bw * 0.6, y, x + bw * 0.6, y + bh, ink::line, kLine);
    label(cr, "ON", 10, x, y, bw * 0.6, bh, Align::Center, true, ink::paper);
}

void palSegmented(cairo_t* cr, double w, double h, const Params&) {
    double y = 6, bh = h - 12, x = 3, bw = w - 6, sw = bw / 3;
    box(cr, x, y, bw, bh, ink::paper, 3);
    // The radius of 2 is smaller than the frame's 3 because this fill sits inside the outline.
    roundedRect(cr, x + kLine, y + kLine, sw - kLine, bh - 2 * kLine, 2);
    fillWith(cr, hex(0xcccccc));
    cairo_new_path(cr);
    for (int i = 1; i < 3; ++i) line(cr, x + i * sw, y, x + i * sw, y + bh, ink::line, 1);
    const char* items[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) label(cr, items[i], 7.5, x + i * sw, y, sw, bh, Align::Center, i == 0);
}

void palSlider(cairo_t* cr, double w, double h, const Params& p) {
    double y = h / 2 - 3;
    box(cr, 6, y, w - 12, 6, ink::paper, 3);
    // At w = 80 the filled half ends at 41.5, just past the centre. The knob's 16 wide area spans
    // 32 to 48 and is drawn afterwards, so that end falls under it.
    roundedRect(cr, 6 + kLine, y + kLine, (w - 12) / 2, 6 - 2 * kLine, 1.5);
    fillWith(cr, hex(0xcccccc));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2 - 8, h / 2 - 8);
    drawSliderKnob(cr, 16, 16, p);
    cairo_restore(cr);
}

void palPicker(cairo_t* cr, double w, double h, const Params&) {
    double x = 4, bw = w - 8;
    cairo_rectangle(cr, x, 2, bw, h / 2 - 2);
    fillWith(cr, hex(0x999999));
    cairo_new_path(cr);
    cairo_rectangle(cr, x, h / 2, bw, h / 2 - 2);
    fillWith(cr, hex(0x555555));
    cairo_new_path(cr);
    box(cr, x + 5, 5, bw - 10, h - 10, ink::paper);
    // The band is 12 high, the same as the spacing of the rows below, so it frames exactly the
    // middle row, whose bars are darker.
    cairo_rectangle(cr, x + 6.5, h / 2 - 6, bw - 13, 12);
    fillWith(cr, hex(0xcccccc));
    cairo_new_path(cr);
    line(cr, w / 2, 5, w / 2, h - 5, ink::line, 1);
    for (int c = 0; c < 2; ++c)
        for (int r = -1; r <= 1; ++r)
            bar(cr, x + 10 + c * (bw / 2 - 4), h / 2 + r * 12 - 1.5, bw / 2 - 16, 3,
                r == 0 ? ink::line : ink::faint);
}

void palSplitView(cairo_t* cr, double w, double h, const Params&) {
    box(cr, 2, 4, w - 4, h - 8, ink::paper, 3);
    cairo_rectangle(cr, 3, 5, w - 6, 11);
    fillWith(cr, ink::fill);
    cairo_new_path(cr);
    line(cr, 2, 16, w - 2, 16, ink::line, kLine);
    line(cr, 28, 16, 28, h - 4, ink::line, kLine);
    for (int i = 0; i < 4; ++i) {
        line(cr, 2, 26 + i * 10, 28, 26 + i * 10, ink::faint, 1);
        // The bar is centred between rules: the first covers 19.5 to 22.5, midway between the
        // title rule at 16 and the row rule at 26.
        bar(cr, 6, 19.5 + i * 10, 16, 3, ink::soft);
    }
    textLines(cr, 34, 22, w - 42, 3, 5);
}

void palPopover(cairo_t* cr, double w, double h, const Params&) {
    double top = 10;
    box(cr, 6, top, w - 12, h - top - 3, ink::paper, 4);
    cairo_rectangle(cr, 7.5, top + 1.5, w - 15, 11);
    fillWith(cr, ink::fill);
    cairo_new_path(cr);
    line(cr, 6, top + 12.5, w - 6, top + 12.5, ink::line, kLine);
    // The pointer is traced twice. This closed triangle is only filled, and the same points are
    // then stroked without closing, so the outline follows the two slanted sides and draws no line
    // across the base.
    cairo_move_to(cr, w / 2 - 8, top + 0.75);
    cairo_line_to(cr, w / 2, top - 8);
    cairo_line_to(cr, w / 2 + 8, top + 0.75);
    cairo_close_path(cr);
    fillWith(cr, ink::fill);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - 8, top + 0.75);
    cairo_line_to(cr, w / 2, top - 8);
    cairo_line_to(cr, w / 2 + 8, top + 0.75);
    strokeWith(cr, ink::line, kLine);
    cairo_new_path(cr);
    bar(cr, w / 2 - 12, top + 4.5, 24, 3, ink::line);
    for (int i = 0; i < 4; ++i) {
        double y = top + 20 + i * 10;
        bar(cr, 12, y, 30 + (i % 2) * 12, 3, ink::soft);
        // The offset of 6.5 lies midway between the end of this bar at y + 3 and the next at y +
        // 10. The last row has no rule under it.
        if (i < 3) line(cr, 7, y + 6.5, w - 7, y + 6.5, ink::faint, 1);
    }
}

void palShapes(cairo_t* cr, double, double h, const Params& p) {
    Params s = p;
    const double size = 26;
    const double xs[] = {6, 27, 48};
    const int kinds[] = {0, 4, 2};
    // Shapes are 26 wide but only 21 apart, so neighbours share a strip of 5 and the later one is
    // painted over the earlier. The middle one sits at the top, the outer two at the bottom. Only
    // the copy's variant changes from shape to shape.
    for (int i = 0; i < 3; ++i) {
        s.variant = kinds[i];
        cairo_save(cr);
        cairo_translate(cr, xs[i], i == 1 ? 6 : h - size - 6);
        drawShape(cr, size, size, s);
        cairo_restore(cr);
    }
}

void palArrow(cairo_t* cr, double w, double h, const Params&) {
    // The shaft runs 2 points into the head, which starts at w - 16, so no gap shows between them.
    line(cr, 8, h / 2, w - 14, h / 2, ink::line, 3);
    cairo_move_to(cr, w - 4, h / 2);
    cairo_line_to(cr, w - 16, h / 2 - 7);
    cairo_line_to(cr, w - 16, h / 2 + 7);
    cairo_close_path(cr);
    fillWith(cr, ink::line);
    cairo_new_path(cr);
}

void palStickyNote(cairo_t* cr, double w, double h, const Params& p) {
    double s = h - 4;
    cairo_save(cr);
    cairo_translate(cr, (w - s) / 2, 2);
    drawStickyNote(cr, s, s, p);
    cairo_restore(cr);
    // Back in the outer coordinates after the restore, so the note's offset is added again by
    // hand. Using 85% of the height lifts the text: at h = 60 it centres on 25.8, while the note's
    // middle is at 30.
    drawText(cr, "Note!", {kHand, 12, true, false, ink::line}, (w - s) / 2, 2, s, s * 0.85);
}

void palBrackets(cairo_t* cr, double w, double h, const Params& p) {
    cairo_save(cr);
    cairo_translate(cr, 10, 3);
    drawBracket(cr, 14, h - 6, p);
    cairo_restore(cr);
    textLines(cr, 30, 9, w - 38, 3, 5);
}

void palPageLink(cairo_t* cr, double w, double h, const Params&) {
    roundedRect(cr, 6, 6, w - 12, h - 12, 3);
    fillWith(cr, {0, 0.8, 0, 0.22});
    const double dash[] = {4, 2};
    cairo_set_dash(cr, dash, 2, 0);
    strokeWith(cr, hex(0x2a8a2a), kLine);
    // The dash pattern is part of the context's state. Without this reset the arrow's outline
    // below would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    // A pointing hand stands for "tap here"; a simple arrow cursor reads at this size.
    double cx = w / 2 - 4, cy = h / 2 - 8;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy + 17);
    cairo_line_to(cr, cx + 4.5, cy + 13);
    cairo_line_to(cr, cx + 8, cy + 19);
    cairo_line_to(cr, cx + 10.5, cy + 18);
    cairo_line_to(cr, cx + 7.5, cy + 12);
    cairo_line_to(cr, cx + 12.5, cy + 12);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillWith(cr, ink::paper);
    strokeWith(cr, ink::line, 1.3);
    cairo_new_path(cr);
}

}  // namespace art
