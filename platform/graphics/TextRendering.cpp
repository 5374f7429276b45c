// Measuring and drawing text as the platform's labels and string drawing do.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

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

// The small allowance keeps rounding noise from costing a whole point: 12.0005 gives 12, while
// 12.01 gives 13.
float roundUp(double v) { return float(std::ceil(v - 0.001)); }

bool usable(Rect r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

}  // namespace

Size measureText(const std::string& text, const Font& font) {
    if (text.empty() || !TextLayout::drawable(font)) return {};
    // No width is set, so lines end only where the text itself breaks them.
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
    TextLayout layout(TextLayout::partShown(text, font, constraint, 0), font);
    layout.setWidth(constraint.width);
    layout.setWrap(mode);
    auto lines = layout.lines();
    double used = 0;
    // An infinite height is passed as 0, which linesFitting() takes as unlimited.
    std::size_t count = linesFitting(lines, std::isfinite(constraint.height) ? constraint.height : 0, &used);
    double width = 0;
    for (std::size_t i = 0; i < count; ++i) width = std::max(width, lines[i].width);
    // A single character wider than the constraint still takes a line, so the width is capped.
    // Rounding comes after the cap, so a constraint of 50.5 can return 51.
    if (constraint.width > 0) width = std::min(width, double(constraint.width));
    return {roundUp(width), roundUp(used)};
}

namespace {

// A text laid out for drawing: its layout, lines and how many of them show.
struct PreparedText {
    // Owns the pango lines that the entries of `lines` point into, so the two must be kept and
    // dropped together.
    std::unique_ptr<TextLayout> layout;
    std::vector<TextLayout::Line> lines;
    // At most lines.size(), so drawing can index `lines` up to it without another check.
    std::size_t visible = 0;
};

// What a layout for drawing depends on. pango lays out for the context's linear transform (not
// its translation) and the surface's kind, so a layout made for one draw serves every later one
// with the same key and gives the same glyphs.
struct LayoutKey {
    // The part of the text that was laid out, not the whole: texts that differ only past the cut
    // share a layout.
    std::string text;
    std::string fontName;
    float pointSize = 0;
    float width = 0, height = 0;
    int numberOfLines = 0;
    LineBreakMode lineBreak = LineBreakMode::WordWrap;
    TextAlignment alignment = TextAlignment::Left;
    double xx = 1, yx = 0, xy = 0, yy = 1;
    int surfaceType = 0;
    bool operator==(const LayoutKey&) const = default;
};

// Mixes in each field that equality compares. A field added to LayoutKey takes part in equality by
// itself, but has to be added here by hand to spread the entries.
struct LayoutKeyHash {
    std::size_t operator()(const LayoutKey& k) const {
        std::size_t h = std::hash<std::string>()(k.text);
        auto mix = [&h](auto v) {
            h ^= std::hash<decltype(v)>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        };
        mix(k.fontName), mix(k.pointSize), mix(k.width), mix(k.height), mix(k.numberOfLines);
        mix(static_cast<int>(k.lineBreak)), mix(static_cast<int>(k.alignment));
        mix(k.xx), mix(k.yx), mix(k.xy), mix(k.yy), mix(k.surfaceType);
        return h;
    }
};

// Shaping is most of a label's drawing, and a page draws the same labels over and over (each
// frame, each preview): the layouts of the most recent draws are kept.
class LayoutStore {
  public:
    static constexpr std::size_t kCapacity = 2048;

    // Moves a hit to the front, which makes the back of the list the least recently used. Splicing
    // relinks the node without moving it, so the iterators in the index and pointers handed out
    // earlier stay valid.
    const PreparedText* find(const LayoutKey& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->second;
    }

    // Call only after find() has missed: a second entry with the same key would leave the first in
    // the list with no index entry of its own. The returned pointer holds until later additions
    // push the entry out.
    const PreparedText* add(LayoutKey key, PreparedText prepared) {
        entries_.emplace_front(std::move(key), std::move(prepared));
        index_[entries_.front().first] = entries_.begin();
        while (entries_.size() > kCapacity) {
            // The index entry goes first, because its key is read from the list node that is
            // removed next.
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return &entries_.front().second;
    }

  private:
    std::list<std::pair<LayoutKey, PreparedText>> entries_;  // most recently used first
    std::unordered_map<LayoutKey, std::list<std::pair<LayoutKey, PreparedText>>::iterator, LayoutKeyHash>
        index_;
};

LayoutStore& layoutStore() {
    static LayoutStore store;
    return store;
}

PreparedText prepare(cairo_t* cr, std::string_view text, Rect rect, const TextStyle& style) {
    PreparedText prepared;
    prepared.layout = std::make_unique<TextLayout>(text, style.font, cr);
    TextLayout& layout = *prepared.layout;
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
    // A single line needs no counting of what fits, so its ellipsis is set before the lines are
    // first read.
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
            // The extra 0.25 keeps rounding to pango units from dropping the last line that fits.
            layout.setTruncation(style.lineBreak, height + 0.25);
            // The truncation changed the layout, so the lines read before it no longer describe
            // it.
            lines = layout.lines();
        }
    }
    // The second pass can give fewer lines than the first one counted.
    prepared.visible = std::min(visible, lines.size());
    prepared.lines = std::move(lines);
    return prepared;
}

const PreparedText& preparedText(cairo_t* cr, const std::string& whole, Rect rect, const TextStyle& style) {
    // A clipped single line overflows its box on the side its alignment says, so only the
    // layout's own bound applies to it.
    const bool unbounded = style.numberOfLines == 1 && style.lineBreak == LineBreakMode::Clip;
    // Only the first line of an unbounded text is drawn, so two lines of it are enough.
    const std::string_view text =
        unbounded ? TextLayout::laidOutPart(whole, 2)
                  : TextLayout::partShown(whole, style.font, rect.size, style.numberOfLines);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The box's origin, the colour and vertical centring are not in the key, since drawText()
    // applies them to the finished lines. A label that only moves or changes colour reuses its
    // layout.
    LayoutKey key{std::string(text),
                  style.font.name,
                  style.font.pointSize,
                  rect.size.width,
                  rect.size.height,
                  style.numberOfLines,
                  style.lineBreak,
                  style.alignment,
                  m.xx,
                  m.yx,
                  m.xy,
                  m.yy,
                  static_cast<int>(cairo_surface_get_type(cairo_get_group_target(cr)))};
    if (const PreparedText* found = layoutStore().find(key)) return *found;
    // `text` views the caller's string, not the key's copy, so moving the key away doesn't affect
    // prepare().
    return *layoutStore().add(std::move(key), prepare(cr, text, rect, style));
}

TextInkObserver& inkObserver() {
    static TextInkObserver observer;
    return observer;
}

// The device box of a user-space box: its corners as the context maps them.
Rect deviceBox(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // All four corners are mapped because a turned context can put any of them at an extreme. With
    // a scale of 2 and a shift of 10 in x, the box from (0, 0) to (5, 5) becomes x 10, y 0, 10
    // wide and 10 high.
    double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        minX = std::min(minX, xs[i]), maxX = std::max(maxX, xs[i]);
        minY = std::min(minY, ys[i]), maxY = std::max(maxY, ys[i]);
    }
    return {float(minX), float(minY), float(maxX - minX), float(maxY - minY)};
}

// Tells the observer where the lines drawn at (x0, y0) ink.
void reportInk(cairo_t* cr, const PreparedText& prepared, Rect rect, double x0, double y0, bool clipped) {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (std::size_t i = 0; i < prepared.visible; ++i) {
        PangoRectangle ink;
        pango_layout_line_get_extents(prepared.lines[i].line, &ink, nullptr);
        // A line of spaces alone has no ink and must not stretch the box.
        if (ink.width <= 0 || ink.height <= 0) continue;
        const double left = x0 + prepared.lines[i].x + double(ink.x) / PANGO_SCALE;
        // Ink is measured from the baseline and is negative above it: with y0 100, a baseline of
        // 18 and ink starting 10 points up, the top is 108.
        const double top = y0 + prepared.lines[i].baseline + double(ink.y) / PANGO_SCALE;
        minX = std::min(minX, left), maxX = std::max(maxX, left + double(ink.width) / PANGO_SCALE);
        minY = std::min(minY, top), maxY = std::max(maxY, top + double(ink.height) / PANGO_SCALE);
    }
    // If no line had ink, the bounds are still infinite and nothing is reported.
    if (!(minX < maxX) || !(minY < maxY)) return;
    // Mirrors the clip that drawText() sets, so ink cut off by the box isn't reported.
    if (clipped) {
        minX = std::max(minX, double(rect.minX())), maxX = std::min(maxX, double(rect.maxX()));
        minY = std::max(minY, double(rect.minY())), maxY = std::min(maxY, double(rect.maxY()));
        if (!(minX < maxX) || !(minY < maxY)) return;
    }
    inkObserver()(deviceBox(cr, rect.minX(), rect.minY(), rect.maxX(), rect.maxY()),
                  deviceBox(cr, minX, minY, maxX, maxY));
}

}  // namespace

// Returns the observer that was set before, so a caller can put it back. An empty one turns
// reporting off.
TextInkObserver setTextInkObserver(TextInkObserver observer) {
    std::swap(inkObserver(), observer);
    return observer;
}

void drawText(GraphicsContext& ctx, const std::string& text, Rect rect, const TextStyle& style) {
    rect = rect.standardized();
    if (text.empty() || !TextLayout::drawable(style.font) || !usable(rect) || rect.isEmpty()) return;
    cairo_t* cr = ctx.cairo();
    const PreparedText& prepared = preparedText(cr, text, rect, style);
    const auto& lines = prepared.lines;
    const std::size_t visible = prepared.visible;
    bool clipped = style.lineBreak == LineBreakMode::Clip;
    bool unbounded = style.numberOfLines == 1 && clipped;

    double blockHeight = 0;
    for (std::size_t i = 0; i < visible; ++i) blockHeight += lines[i].height;
    // A block taller than the box gets a negative offset and overflows evenly: 48 in a box of 40
    // starts 4 above it.
    double y0 = rect.origin.y + (style.centerVertically ? (rect.size.height - blockHeight) / 2 : 0);
    double x0 = rect.origin.x;
    if (unbounded && !lines.empty()) {
        // Negative when the line is wider than the box. A line of 130 in a box of 100 gives -30:
        // right alignment overflows by 30 on the left, centre by 15 on each side.
        double slack = rect.size.width - lines[0].width;
        if (style.alignment == TextAlignment::Center) x0 += slack / 2;
        if (style.alignment == TextAlignment::Right) x0 += slack;
    }

    if (inkObserver()) reportInk(cr, prepared, rect, x0, y0, clipped);
    cairo_save(cr);
    if (clipped) {
        // cairo_save() doesn't cover the current path, so a path left over from earlier drawing
        // would otherwise become part of the clip.
        cairo_new_path(cr);
        cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        cairo_clip(cr);
    }
    // A colour component that isn't finite is drawn as 0.
    auto clean = [](float v) { return std::isfinite(v) ? double(v) : 0.0; };
    const Color& c = style.color;
    cairo_set_source_rgba(cr, clean(c.r), clean(c.g), clean(c.b), clean(c.a));
    for (std::size_t i = 0; i < visible; ++i) {
        // Pango draws a line with its baseline origin at the current point, hence the baseline and
        // not the top.
        cairo_move_to(cr, x0 + lines[i].x, y0 + lines[i].baseline);
        pango_cairo_show_layout_line(cr, lines[i].line);
    }
    cairo_restore(cr);
}

}  // namespace ui
