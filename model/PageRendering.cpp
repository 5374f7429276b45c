#include "model/PageRendering.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/NineSlice.h"
#include "platform/views/DamageRegion.h"
#include "platform/views/Layer.h"
#include "platform/views/View.h"

namespace wm {

namespace {

// Ends an image context however the drawing inside it ends.
struct ImageContextScope {
    ImageContextScope(ui::Size size, float scale) { ui::beginImageContext(size, false, scale); }
    ~ImageContextScope() { ui::endImageContext(); }
};

ui::Size atLeastOnePoint(ui::Size s) { return {std::max(1.0f, s.width), std::max(1.0f, s.height)}; }

// The pixels of a side of an image context at scale 1, as beginImageContext counts them; 0 for
// one it refuses.
int contextPixels(float points) {
    constexpr float kMaxContextPixels = 16384;
    const float px = std::ceil(points - 0.001f);
    if (!std::isfinite(px) || px <= 0 || px > kMaxContextPixels) return 0;
    return static_cast<int>(px);
}

cairo_surface_t* newSurface(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

ui::ImagePtr copyOf(cairo_surface_t* surface) {
    if (!surface) return nullptr;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    cairo_surface_t* copy = newSurface(w, h);
    if (!copy) return nullptr;
    const int from = cairo_image_surface_get_stride(surface), to = cairo_image_surface_get_stride(copy);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    unsigned char* dst = cairo_image_surface_get_data(copy);
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + std::size_t(y) * to, src + std::size_t(y) * from, std::size_t(w) * 4);
    cairo_surface_mark_dirty(copy);
    return std::make_shared<const ui::Image>(copy, 1);
}

// Whole pixels that cover r scaled by (sx, sy) and `margin` more on every side, within limit.
ui::Rect pixelsCovering(ui::Rect r, double sx, double sy, int margin, ui::Rect limit) {
    const double x0 = std::floor(r.minX() * sx) - margin, y0 = std::floor(r.minY() * sy) - margin;
    const double x1 = std::ceil(r.maxX() * sx) + margin, y1 = std::ceil(r.maxY() * sy) + margin;
    const ui::Rect covering{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
    return covering.intersection(limit);
}

// How far past its box (its bounds and Layer::kDrawMargin, a fifth of a pixel in the preview)
// what a layer draws can reach in the preview, in pixels: glyphs a few pixels high are fitted to
// the pixel grid as they are drawn, and antialiasing reaches the next pixel. What changed is
// drawn again this much further, and layers this near it are drawn.
constexpr int kSlop = 1;

// Whole pixels covering r.
ui::Rect pixelsOf(ui::Rect r) { return pixelsCovering(r, 1, 1, 0, ui::Rect{-1e6f, -1e6f, 2e6f, 2e6f}); }

bool reachesAny(const ui::Rect& r, const std::vector<ui::Rect>& rects) {
    for (const ui::Rect& other : rects) {
        if (r.intersects(other)) return true;
    }
    return false;
}

// Sets the text ink observer for the life of the scope.
class InkWatch {
  public:
    explicit InkWatch(ui::TextInkObserver observer) : before_(ui::setTextInkObserver(std::move(observer))) {}
    ~InkWatch() { ui::setTextInkObserver(std::move(before_)); }
    InkWatch(const InkWatch&) = delete;
    InkWatch& operator=(const InkWatch&) = delete;

  private:
    ui::TextInkObserver before_;
};

// A context on a surface, ended however the drawing on it ends (a view's drawRect may throw).
class Drawing {
  public:
    explicit Drawing(cairo_surface_t* surface) : surface_(surface), cr_(cairo_create(surface)) {}
    ~Drawing() {
        cairo_destroy(cr_);
        cairo_surface_flush(surface_);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    cairo_t* cairo() const { return cr_; }

  private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void clear(cairo_surface_t* surface) {
    Drawing drawing(surface);
    cairo_set_operator(drawing.cairo(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(drawing.cairo());
}

// The pixels of rects (within from's bounds) copied from `from` into `to`, of the same size.
void copyPixels(cairo_surface_t* from, cairo_surface_t* to, const std::vector<ui::Rect>& rects) {
    cairo_surface_flush(from);
    Drawing drawing(to);
    cairo_t* cr = drawing.cairo();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, from, 0, 0);
    for (const ui::Rect& r : rects) {
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
        cairo_fill(cr);
    }
}

// Whether the rectangles together cover r.
bool covers(const std::vector<ui::Rect>& rects, const ui::Rect& r) {
    if (r.isEmpty()) return true;
    cairo_region_t* region = cairo_region_create();
    for (const ui::Rect& p : rects) {
        const ui::Rect q = pixelsOf(p);
        const cairo_rectangle_int_t box{int(q.minX()), int(q.minY()), int(q.width()), int(q.height())};
        cairo_region_union_rectangle(region, &box);
    }
    const ui::Rect q = pixelsOf(r);
    const cairo_rectangle_int_t box{int(q.minX()), int(q.minY()), int(q.width()), int(q.height())};
    const bool inside = cairo_region_contains_rectangle(region, &box) == CAIRO_REGION_OVERLAP_IN;
    cairo_region_destroy(region);
    return inside;
}

double areaOf(const std::vector<ui::Rect>& rects, const ui::Rect& within) {
    cairo_region_t* region = cairo_region_create();
    for (const ui::Rect& p : rects) {
        const ui::Rect q = pixelsOf(p).intersection(within);
        if (q.isEmpty()) continue;
        const cairo_rectangle_int_t box{int(q.minX()), int(q.minY()), int(q.width()), int(q.height())};
        cairo_region_union_rectangle(region, &box);
    }
    double area = 0;
    for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(region, i, &box);
        area += double(box.width) * box.height;
    }
    cairo_region_destroy(region);
    return area;
}

}  // namespace

ui::ImagePtr renderViewImage(const ui::View& view, ui::Size imageSize, float scale) {
    ImageContextScope scope(atLeastOnePoint(imageSize), 1);
    ui::GraphicsContext* ctx = ui::currentContext();
    if (!ctx) return nullptr;
    ctx->scale(scale, scale);
    view.layer()->renderInContext(*ctx);
    return ui::imageFromCurrentImageContext();
}

ui::ImagePtr thumbnailFromPreview(const ui::ImagePtr& preview) {
    ImageContextScope scope(kThumbnailSize, 1);
    ui::GraphicsContext* ctx = ui::currentContext();
    if (!ctx) return nullptr;
    if (preview) ctx->drawImage(*preview, kThumbnailPageRect);
    return ui::imageFromCurrentImageContext();
}

ui::ImagePtr whitePageThumbnail() {
    ImageContextScope scope(kThumbnailSize, 1);
    ui::GraphicsContext* ctx = ui::currentContext();
    if (!ctx) return nullptr;
    ctx->setFillColor(ui::Color::whiteColor());
    ctx->fillRect(kThumbnailPageRect);
    return ui::imageFromCurrentImageContext();
}

// ---- The kept preview ----

KeptPagePreview::KeptPagePreview(const ui::View& view)
    : layer_(view.layer()), record_(std::make_shared<ui::DamageRegion>()) {
    view.layer()->setDamageRecord(record_);
}

KeptPagePreview::~KeptPagePreview() {
    if (auto layer = layer_.lock()) layer->setDamageRecord(nullptr);
    for (cairo_surface_t* s : {preview_, scratch_, thumbnailSurface_}) {
        if (s) cairo_surface_destroy(s);
    }
}

bool KeptPagePreview::isOf(const ui::View& view) const { return layer_.lock() == view.layer(); }

void KeptPagePreview::forget() { record_->addAll(); }

bool KeptPagePreview::update(ui::Size canvasSize) {
    auto layer = layer_.lock();
    if (!layer) return false;
    const ui::Size points =
        atLeastOnePoint({canvasSize.width * kPreviewScale, canvasSize.height * kPreviewScale});
    const int width = contextPixels(points.width), height = contextPixels(points.height);
    // What renderInContext draws differently when the view's own layer changes: everything.
    const bool whole = !thumbnailSurface_ || width != width_ || height != height_ || record_->isAll() ||
                       !(layer->bounds() == bounds_) || layer->opacity() != opacity_ ||
                       layer->masksToBounds() != masks_;
    bounds_ = layer->bounds(), opacity_ = layer->opacity(), masks_ = layer->masksToBounds();
    lastDrawnShare_ = 0;
    if (width != width_ || height != height_ || (!preview_ && width > 0 && height > 0)) {
        for (cairo_surface_t** s : {&preview_, &scratch_}) {
            if (*s) cairo_surface_destroy(*s);
            *s = width > 0 && height > 0 ? newSurface(width, height) : nullptr;
        }
        width_ = width, height_ = height;
    }
    const ui::Rect all{0, 0, float(width_), float(height_)};
    std::vector<ui::Rect> changed;
    for (const ui::Rect& r : record_->rects()) {
        const ui::Rect p = pixelsCovering(r, kPreviewScale, kPreviewScale, kSlop, all);
        if (!p.isEmpty()) changed.push_back(p);
    }
    record_->clear();
    if (!whole && changed.empty()) return false;

    double drawn = 0;
    try {
        if (!preview_ || !scratch_) {
            overflows_.clear();
        } else if (whole) {
            overflows_.clear();
            clear(preview_);
            drawPreview(preview_, nullptr, overflows_);
            drawn = double(width_) * height_;
        } else {
            drawn = areaOf(drawChanges(changed), all);
        }
        drawThumbnail();
    } catch (...) {
        // Half drawn: the next update draws everything.
        forget();
        throw;
    }
    thumbnail_ = copyOf(thumbnailSurface_);
    if (!thumbnail_) forget();
    lastDrawnShare_ = width_ > 0 && height_ > 0 ? std::min(1.0, drawn / (double(width_) * height_)) : 0;
    return true;
}

// Draws again the preview pixels that changed and gives the rectangles drawn. The layers that
// reach them are drawn whole (not clipped, which cairo composites otherwise and rounds
// differently) on a clear scratch surface, and the rectangles copied from it.
//
// A text whose glyphs reach past its rectangle is where the record cannot see it. When it
// changes (its rectangle is in what changed), what it covered is drawn again; and when its
// glyphs reach what is drawn, its rectangle is drawn too (its layer is drawn only when its
// rectangle is reached). The texts drawn are told again by the drawing, which may show new ones
// or new places: then what they cover is drawn again.
std::vector<ui::Rect> KeptPagePreview::drawChanges(const std::vector<ui::Rect>& changed) {
    const ui::Rect all{0, 0, float(width_), float(height_)};
    std::vector<Overflow> known = overflows_;
    ui::DamageRegion region;
    for (const ui::Rect& r : changed) region.add(r);
    // A text that changed lies wholly in what changed (its layer's box does): what it covered.
    for (const Overflow& o : overflows_) {
        if (covers(changed, o.rect.intersection(all))) region.add(o.ink);
    }
    // Adds the rectangles of the texts whose glyphs reach rects.
    const auto withTextsReaching = [&](std::vector<ui::Rect> rects) {
        for (bool grew = true; grew;) {
            grew = false;
            for (const Overflow& o : known) {
                if (!reachesAny(o.ink, rects) || reachesAny(o.rect, rects)) continue;
                rects.push_back(o.rect);
                grew = true;
            }
        }
        return rects;
    };
    std::vector<ui::Rect> rects = withTextsReaching(region.rects());
    std::vector<ui::Rect> drawn;
    std::vector<Overflow> found;
    for (int round = 0; !rects.empty(); ++round) {
        if (round == 4) {
            // Texts that keep reaching further: everything is drawn.
            overflows_.clear();
            clear(preview_);
            drawPreview(preview_, nullptr, overflows_);
            return {all};
        }
        const std::size_t before = found.size();
        clear(scratch_);
        drawPreview(scratch_, &rects, found);
        copyPixels(scratch_, preview_, rects);
        drawn.insert(drawn.end(), rects.begin(), rects.end());
        // Texts new or somewhere new whose glyphs reach past what was drawn: the rest of them
        // is drawn too. (A text as it was is still whole outside what was drawn.)
        std::vector<ui::Rect> more;
        for (std::size_t i = before; i < found.size(); ++i) {
            const Overflow& o = found[i];
            if (std::find(known.begin(), known.end(), o) != known.end()) continue;
            known.push_back(o);
            const ui::Rect ink = o.ink.intersection(all);
            if (!ink.isEmpty() && !covers(drawn, ink)) more.push_back(ink);
        }
        rects = withTextsReaching(more);
    }
    // The texts drawn again were told again if they still reach past their rectangle.
    std::erase_if(overflows_, [&](const Overflow& o) { return reachesAny(o.rect, drawn); });
    for (const Overflow& o : found) {
        if (std::find(overflows_.begin(), overflows_.end(), o) == overflows_.end()) overflows_.push_back(o);
    }
    return drawn;
}

// The view drawn on target (cleared where it is drawn): whole, as renderViewImage draws it (a
// view that fails to draw fails it wherever it is), or only the layers that reach rects, as a
// window's repaint skips the others. Texts that reach past their rectangle are added to found.
void KeptPagePreview::drawPreview(cairo_surface_t* target, const std::vector<ui::Rect>* rects,
                                  std::vector<Overflow>& found) {
    auto layer = layer_.lock();
    if (!target || !layer) return;
    // Only texts that reach past their rectangle by more than the margin a layer's drawing is
    // allowed (Layer::kDrawMargin) need remembering.
    const float margin = ui::Layer::kDrawMargin * kPreviewScale;
    InkWatch watch([&](ui::Rect rect, ui::Rect ink) {
        if (rect.inset(-margin, -margin).contains(ink)) return;
        const Overflow o{pixelsOf(rect), pixelsOf(ink.inset(-kSlop, -kSlop))};
        if (std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
    });
    Drawing drawing(target);
    ui::GraphicsContext ctx(drawing.cairo());
    ctx.scale(kPreviewScale, kPreviewScale);
    if (rects) {
        std::vector<ui::Rect> reach;
        for (const ui::Rect& r : *rects) reach.push_back(r.inset(-kSlop, -kSlop));
        layer->renderInside(ctx, reach);
    } else {
        layer->renderInContext(ctx);
    }
}

// The thumbnail squeezed from the preview, as thumbnailFromPreview squeezes the preview image
// (its scale is 1); all of it, which costs little.
void KeptPagePreview::drawThumbnail() {
    if (!thumbnailSurface_)
        thumbnailSurface_ = newSurface(int(kThumbnailSize.width), int(kThumbnailSize.height));
    if (!thumbnailSurface_) return;
    clear(thumbnailSurface_);
    if (!preview_) return;
    cairo_surface_flush(preview_);
    Drawing drawing(thumbnailSurface_);
    ui::NineSlice::draw(drawing.cairo(), preview_, 1, ui::EdgeInsets{}, kThumbnailPageRect, 1);
}

ui::ImagePtr KeptPagePreview::preview() const { return copyOf(preview_); }

}  // namespace wm
