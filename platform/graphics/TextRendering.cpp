// Measuring and drawing text as the platform's labels and string drawing do.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"

namespace ui {

namespace {

bool truncates(LineBreakMode mode) {
    return mode == LineBreakMode::HeadTruncation || mode == LineBreakMode::TailTruncation ||
           mode == LineBreakMode::MiddleTruncation;
}

// How many of the lines fit in `height` (unlimited when 0 or less), at least one.
std::size_t linesFitting(const std::vector<TextLayout::Line>& lines, double height, double* used) {
    std::size_t count = 0;
    *used = 0;
    for (const auto& line : lines) {
        if (count > 0 && height > 0 && *used + line.height > height + 0.01) break;
        *used += line.height;
        ++count;
    }
    return count;
}

float roundUp(double v) { return float(std::ceil(v - 0.001)); }

bool usable(Rect r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

}  // namespace

Size measureText(const std::string& text, const Font& font) {
    if (text.empty() || !TextLayout::drawable(font)) return {};
    TextLayout layout(text, font);
    double width = 0, height = 0;
    for (const auto& line : layout.lines()) {
        width = std::max(width, line.width);
        height += line.height;
    }
    return {roundUp(width), roundUp(height)};
}

Size measureText(const std::string& text, const Font& font, Size constraint, LineBreakMode mode) {
    if (text.empty() || !TextLayout::drawable(font)) return {};
    TextLayout layout(text, font);
    layout.setWidth(constraint.width);
    layout.setWrap(mode);
    auto lines = layout.lines();
    double used = 0;
    std::size_t count = linesFitting(lines, std::isfinite(constraint.height) ? constraint.height : 0, &used);
    double width = 0;
    for (std::size_t i = 0; i < count; ++i) width = std::max(width, lines[i].width);
    if (constraint.width > 0) width = std::min(width, double(constraint.width));
    return {roundUp(width), roundUp(used)};
}

void drawText(GraphicsContext& ctx, const std::string& text, Rect rect, const TextStyle& style) {
    rect = rect.standardized();
    if (text.empty() || !TextLayout::drawable(style.font) || !usable(rect) || rect.isEmpty()) return;
    cairo_t* cr = ctx.cairo();
    TextLayout layout(text, style.font, cr);
    bool singleLine = style.numberOfLines == 1;
    bool clipped = style.lineBreak == LineBreakMode::Clip;
    // A clipped single line is laid out unbounded and placed by hand, so it overflows on the
    // side its alignment says.
    bool unbounded = singleLine && clipped;
    if (!unbounded) {
        layout.setWidth(rect.size.width);
        layout.setWrap(style.lineBreak);
        layout.setAlignment(style.alignment);
    }
    if (singleLine && truncates(style.lineBreak)) layout.setTruncation(style.lineBreak);

    auto lines = layout.lines();
    std::size_t visible = 1;
    if (!singleLine) {
        double used = 0;
        visible = linesFitting(lines, rect.size.height, &used);
        if (style.numberOfLines > 0) visible = std::min(visible, std::size_t(style.numberOfLines));
        if (visible < lines.size() && truncates(style.lineBreak)) {
            double height = 0;
            for (std::size_t i = 0; i < visible; ++i) height += lines[i].height;
            layout.setTruncation(style.lineBreak, height + 0.25);
            lines = layout.lines();
        }
    }
    visible = std::min(visible, lines.size());

    double blockHeight = 0;
    for (std::size_t i = 0; i < visible; ++i) blockHeight += lines[i].height;
    double y0 = rect.origin.y + (style.centerVertically ? (rect.size.height - blockHeight) / 2 : 0);
    double x0 = rect.origin.x;
    if (unbounded && !lines.empty()) {
        double slack = rect.size.width - lines[0].width;
        if (style.alignment == TextAlignment::Center) x0 += slack / 2;
        if (style.alignment == TextAlignment::Right) x0 += slack;
    }

    cairo_save(cr);
    if (clipped) {
        cairo_new_path(cr);
        cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        cairo_clip(cr);
    }
    auto clean = [](float v) { return std::isfinite(v) ? double(v) : 0.0; };
    const Color& c = style.color;
    cairo_set_source_rgba(cr, clean(c.r), clean(c.g), clean(c.b), clean(c.a));
    for (std::size_t i = 0; i < visible; ++i) {
        cairo_move_to(cr, x0 + lines[i].x, y0 + lines[i].baseline);
        pango_cairo_show_layout_line(cr, lines[i].line);
    }
    cairo_restore(cr);
}

}  // namespace ui
