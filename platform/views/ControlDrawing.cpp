/*
 * Draws the shapes that controls share, using cairo directly for gradients and the graphics
 * context for strokes, ellipses and text. The shape functions save the drawing state and restore
 * it afterwards, so their colours and line widths don't leak into the caller's drawing.
 */
#include "platform/views/ControlDrawing.h"

#include <cairo.h>

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"

namespace ui::controlstyle {

namespace {

void roundedPath(cairo_t* cr, Rect r, float radius) {
    // Corners can't be rounder than half the shorter side: radius 15 in a 40 by 20 rectangle
    // becomes 10, which gives semicircular ends. A negative radius becomes 0.
    radius = std::max(0.0f, std::min(radius, std::min(r.width(), r.height()) / 2));
    double x = r.minX(), y = r.minY(), w = r.width(), h = r.height();
    cairo_new_path(cr);
    if (radius <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    const double pi = 3.14159265358979;
    // With y pointing down, growing angles turn clockwise. The arcs run from the top right corner
    // round to the top left, and cairo joins each to the next with a straight edge.
    cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
    cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

}  // namespace

void fillGradient(GraphicsContext& ctx, Rect rect, float radius, Color top, Color bottom) {
    if (rect.isEmpty()) return;
    cairo_t* cr = ctx.cairo();
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, rect.minY(), 0, rect.maxY());
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    roundedPath(cr, rect, radius);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this gives up only the one taken at
    // creation.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void strokeInside(GraphicsContext& ctx, Rect rect, float radius, Color color, float width) {
    if (rect.isEmpty()) return;
    ctx.saveState();
    ctx.setStrokeColor(color);
    ctx.setLineWidth(width);
    // A stroke is centred on its path, so the path moves in by half the width. At width 2 a radius
    // of 8 becomes 7, and the outer edge still has radius 8.
    Rect inner = rect.inset(width / 2, width / 2);
    if (radius > 0) {
        ctx.strokeRoundedRect(inner, std::max(0.0f, radius - width / 2));
    } else {
        ctx.strokeRect(inner);
    }
    ctx.restoreState();
}

void drawCentered(GraphicsContext& ctx, const std::string& text, Rect rect, const Font& font, Color color) {
    TextStyle style;
    style.font = font;
    style.color = color;
    style.alignment = TextAlignment::Center;
    style.lineBreak = LineBreakMode::Clip;
    drawText(ctx, text, rect, style);
}

void drawKnob(GraphicsContext& ctx, Rect rect) {
    ctx.saveState();
    ctx.setFillColor(Color::white(0, 0.18f));
    ctx.fillEllipse(rect.offset(0, 1));
    // Painted over the shadow, which sits one unit lower and so shows only below. The radius is
    // cut to half the inset size: a knob 20 wide gets 9.5, a full circle.
    fillGradient(ctx, rect.inset(0.5f, 0.5f), rect.width() / 2, Color::whiteColor(), Color::white(0.92f));
    ctx.setStrokeColor(Color::white(0.6f));
    ctx.setLineWidth(1);
    ctx.strokeEllipse(rect.inset(0.5f, 0.5f));
    ctx.restoreState();
}

}  // namespace ui::controlstyle
