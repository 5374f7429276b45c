// The drawing half of Layer: the layer tree drawn into a graphics context.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Layer.h"
#include "platform/views/View.h"

namespace ui {

namespace {

// Set while a window repaints a damage (in device pixels): layers wholly outside it are not drawn
// at all. Other drawing (previews, pictures of a layer) runs every drawRect, as callers expect.
const std::vector<Rect>* gRepainting = nullptr;

// Whether box (in ctx's user space) reaches any of the rectangles being repainted.
bool reachesRepaint(const GraphicsContext& ctx, Rect box) {
    if (!gRepainting) return true;
    const Rect device = ctx.currentTransform().apply(box);
    for (const Rect& r : *gRepainting) {
        if (device.intersects(r)) return true;
    }
    return false;
}

// Kept pictures: one layer's at most 4 megapixels, all of them together at most 256 MB; past
// that a layer draws as it is.
constexpr std::int64_t kMaxKeptPixels = 4 << 20;
constexpr std::int64_t kMaxKeptBytes = std::int64_t{256} << 20;
std::int64_t gKeptBytes = 0;
unsigned gKeptGeneration = 0;

// The clip of the bounds of the layers being drawn into, in device pixels, while it is a
// rectangle there (exact); cairo keeps it but does not tell it when its edges fall inside pixels.
struct DeviceClip {
    Rect rect{-1e9f, -1e9f, 2e9f, 2e9f};
    bool exact = true;
};
DeviceClip gClip;

// Set while a window repaints: only then do layers draw from what they keep, which is in the
// window's pixels.
bool gFromKept = false;

// Sets the repaint being drawn, whether kept pictures serve it, and a clip of its own, for a
// scope.
struct Repainting {
    const std::vector<Rect>* was = gRepainting;
    bool fromKeptWas = gFromKept;
    DeviceClip clipWas = gClip;
    Repainting(const std::vector<Rect>* rects, bool fromKept) {
        gRepainting = rects;
        gFromKept = fromKept;
        gClip = DeviceClip{};
    }
    ~Repainting() {
        gRepainting = was;
        gFromKept = fromKeptWas;
        gClip = clipWas;
    }
    Repainting(const Repainting&) = delete;
    Repainting& operator=(const Repainting&) = delete;
};

// Narrows the device clip to a layer's bounds for a scope.
struct ClipToBounds {
    DeviceClip was = gClip;
    ClipToBounds(const GraphicsContext& ctx, Rect bounds, bool rounded) {
        const AffineTransform t = ctx.currentTransform();
        if (rounded || t.b != 0 || t.c != 0) {
            gClip.exact = false;
        } else {
            gClip.rect = gClip.rect.intersection(t.apply(bounds));
        }
    }
    ~ClipToBounds() { gClip = was; }
    ClipToBounds(const ClipToBounds&) = delete;
    ClipToBounds& operator=(const ClipToBounds&) = delete;
};

// The whole pixels inside the device clip, or a null rectangle when it is not known.
Rect pixelsInsideClip() {
    if (!gClip.exact) return Rect::null();
    const Rect& c = gClip.rect;
    const float x0 = std::ceil(c.minX()), y0 = std::ceil(c.minY());
    const float x1 = std::floor(c.maxX()), y1 = std::floor(c.maxY());
    if (!(x1 > x0 && y1 > y0)) return Rect::null();
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where and how a layer's picture was drawn: the linear part of the device transform, the offset
// within the pixel, the size in pixels, and what of the layer itself shapes its drawing.
struct KeptKey {
    double xx = 0, yx = 0, xy = 0, yy = 0, fx = 0, fy = 0;
    int width = 0, height = 0;
    Rect bounds;
    float opacity = 1;
    bool masks = false;
    unsigned generation = 0;

    bool matches(const KeptKey& o) const {
        const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
        return near(xx, o.xx) && near(yx, o.yx) && near(xy, o.xy) && near(yy, o.yy) && near(fx, o.fx) &&
               near(fy, o.fy) && width == o.width && height == o.height && bounds == o.bounds &&
               opacity == o.opacity && masks == o.masks && generation == o.generation;
    }
};

// Saves the state and clips to the whole device pixels around box (user space); false, with
// nothing saved, when the box is empty or not finite.
bool clipToPixelsAround(GraphicsContext& ctx, Rect box) {
    if (box.isNull()) return false;
    const Rect device = ctx.currentTransform().apply(box);
    const float x0 = std::floor(device.minX()), y0 = std::floor(device.minY());
    const float x1 = std::ceil(device.maxX()), y1 = std::ceil(device.maxY());
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || x1 <= x0 ||
        y1 <= y0)
        return false;
    ctx.saveState();
    cairo_t* cr = ctx.cairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_restore(cr);
    cairo_clip(cr);
    return true;
}

void fillRects(cairo_t* cr, const std::vector<Rect>& rects) {
    if (rects.empty()) return;
    cairo_new_path(cr);
    for (const Rect& r : rects) cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    cairo_fill(cr);
}

}  // namespace

// A layer's picture, or only where it was last drawn: a picture is made once the layer is drawn
// twice in a row at the same place, so that a layer on the move draws as it is.
struct Layer::KeptDrawing {
    KeptKey key;
    Rect box;
    int x = 0, y = 0;
    cairo_surface_t* surface = nullptr;
    std::int64_t bytes = 0;
    // Which kTile-pixel squares of the picture hold any pixel not clear, row by row: most of a
    // control's box is clear, and compositing clear pixels changes nothing.
    static constexpr int kTile = 16;
    int tilesAcross = 0;
    std::vector<bool> tileUsed;

    void findUsedTiles() {
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        tilesAcross = (width + kTile - 1) / kTile;
        const int tilesDown = (height + kTile - 1) / kTile;
        tileUsed.assign(static_cast<std::size_t>(tilesAcross) * static_cast<std::size_t>(tilesDown), false);
        for (int row = 0; row < height; ++row) {
            const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(row) * stride);
            const std::size_t first =
                static_cast<std::size_t>(row / kTile) * static_cast<std::size_t>(tilesAcross);
            for (int column = 0; column < width; ++column) {
                // Premultiplied: a clear pixel is all zero.
                if (pixel[column] != 0) tileUsed[first + static_cast<std::size_t>(column / kTile)] = true;
            }
        }
    }

    // The pieces of part (device pixels) over used squares, a run of squares at a time.
    void usedPiecesOf(const Rect& part, std::vector<Rect>& out) const {
        const int x0 = int(part.minX()) - x, y0 = int(part.minY()) - y;
        const int x1 = int(part.maxX()) - x, y1 = int(part.maxY()) - y;
        for (int ty = y0 / kTile; ty * kTile < y1; ++ty) {
            const int top = std::max(y0, ty * kTile), bottom = std::min(y1, (ty + 1) * kTile);
            const std::size_t row = static_cast<std::size_t>(ty) * static_cast<std::size_t>(tilesAcross);
            int tx = x0 / kTile;
            while (tx * kTile < x1) {
                if (!tileUsed[row + static_cast<std::size_t>(tx)]) {
                    ++tx;
                    continue;
                }
                const int start = tx;
                while (tx * kTile < x1 && tileUsed[row + static_cast<std::size_t>(tx)]) ++tx;
                const int left = std::max(x0, start * kTile), right = std::min(x1, tx * kTile);
                out.push_back({float(x + left), float(y + top), float(right - left), float(bottom - top)});
            }
        }
    }

    KeptDrawing() = default;
    KeptDrawing(const KeptDrawing&) = delete;
    KeptDrawing& operator=(const KeptDrawing&) = delete;
    ~KeptDrawing() {
        if (surface) cairo_surface_destroy(surface);
        gKeptBytes -= bytes;
    }
};

void Layer::setKeepsDrawing(bool keeps) {
    keepsDrawing_ = keeps;
    if (!keeps) kept_.reset();
}

void Layer::dropAllKeptDrawings() { ++gKeptGeneration; }

std::int64_t Layer::keptBytes() { return gKeptBytes; }

bool Layer::drawKept(GraphicsContext& ctx) const {
    // Any change below drops what is kept, so a kept box still holds while the layer's own
    // bounds and look are the same.
    KeptDrawing* held = kept_.get();
    const bool same = held && held->key.generation == gKeptGeneration && held->key.bounds == bounds_ &&
                      held->key.opacity == opacity_ && held->key.masks == masksToBounds_;
    const Rect box = same ? held->box : drawnBox();
    if (box.isNull() || !reachesRepaint(ctx, box)) return true;
    cairo_t* cr = ctx.cairo();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The box's corners in device pixels, whole pixels around them.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Point p : {Point{box.minX(), box.minY()}, Point{box.maxX(), box.minY()},
                          Point{box.minX(), box.maxY()}, Point{box.maxX(), box.maxY()}}) {
        double x = p.x, y = p.y;
        cairo_matrix_transform_point(&m, &x, &y);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
        return false;
    const double left = std::floor(minX), top = std::floor(minY);
    const double w = std::ceil(maxX) - left, h = std::ceil(maxY) - top;
    if (w <= 0 || h <= 0) return true;
    if (w * h > double(kMaxKeptPixels) || std::fabs(left) > 1e6 || std::fabs(top) > 1e6) return false;

    KeptKey key{m.xx,   m.yx,   m.xy,    m.yy,     m.x0 - left,    m.y0 - top,
                int(w), int(h), bounds_, opacity_, masksToBounds_, gKeptGeneration};
    const int x = static_cast<int>(left), y = static_cast<int>(top);
    if (!held || !held->key.matches(key)) {
        // Moved within the pixel, turned, scaled or changed: drawn as it is this time.
        auto seen = std::make_shared<KeptDrawing>();
        seen->key = key;
        seen->box = box;
        kept_ = std::move(seen);
        return false;
    }
    if (!held->surface) {
        const std::int64_t bytes = std::int64_t(w) * std::int64_t(h) * 4;
        if (gKeptBytes + bytes > kMaxKeptBytes) return false;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return false;
        }
        // Held while drawing: drawing code that changes the tree drops the layer's picture.
        const std::shared_ptr<KeptDrawing> making = kept_;
        held->surface = surface;
        held->bytes = bytes;
        gKeptBytes += bytes;
        {
            cairo_t* kc = cairo_create(surface);
            cairo_matrix_t km = m;
            km.x0 -= left;
            km.y0 -= top;
            cairo_set_matrix(kc, &km);
            GraphicsContext inner(kc);
            cairo_destroy(kc);
            // All of it: the picture serves later repaints of any part.
            Repainting whole(nullptr, false);
            drawBody(inner);
        }
        cairo_surface_flush(surface);
        held->findUsedTiles();
        // Dropped while drawn (drawing code changed the tree): drawn as it is.
        if (kept_ != making) return false;
    }
    held->x = x, held->y = y;

    // The picture moved by whole pixels at most. Only where it meets the repaint and is not clear
    // is filled, and what lies inside the clip's whole pixels is filled without it, which
    // composites no mask.
    const Rect own{float(x), float(y), float(w), float(h)};
    std::vector<Rect> parts;
    for (const Rect& r : *gRepainting) {
        const Rect part = r.intersection(own);
        if (!part.isNull() && !part.isEmpty()) held->usedPiecesOf(part, parts);
    }
    std::vector<Rect> inside, rest;
    const Rect clear = pixelsInsideClip();
    for (const Rect& part : parts) {
        const Rect in = clear.isNull() ? Rect::null() : part.intersection(clear);
        if (in.isNull() || in.isEmpty()) {
            rest.push_back(part);
            continue;
        }
        inside.push_back(in);
        // What of the part lies outside: above, below, left, right of the inner piece.
        const Rect pieces[] = {{part.minX(), part.minY(), part.width(), in.minY() - part.minY()},
                               {part.minX(), in.maxY(), part.width(), part.maxY() - in.maxY()},
                               {part.minX(), in.minY(), in.minX() - part.minX(), in.height()},
                               {in.maxX(), in.minY(), part.maxX() - in.maxX(), in.height()}};
        for (const Rect& p : pieces) {
            if (p.width() > 0 && p.height() > 0) rest.push_back(p);
        }
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, held->surface, x, y);
    fillRects(cr, rest);
    cairo_reset_clip(cr);
    fillRects(cr, inside);
    cairo_restore(cr);
    return true;
}

void Layer::renderInContext(GraphicsContext& ctx) const {
    ctx.saveState();
    drawBody(ctx);
    ctx.restoreState();
}

void Layer::renderInside(GraphicsContext& ctx, const std::vector<Rect>& rects, bool fromKept) const {
    Repainting repainting(&rects, fromKept);
    renderInContext(ctx);
}

void Layer::drawInSuperlayer(GraphicsContext& ctx) const {
    if (hidden_ || opacity_ <= 0) return;
    ctx.saveState();
    ctx.concat(transformToSuperlayer());
    if (!(keepsDrawing_ && gFromKept && gRepainting && drawKept(ctx))) drawBody(ctx);
    ctx.restoreState();
}

// ctx is in this layer's bounds coordinates. In a repaint, what lies outside the clip is skipped,
// which draws the same pixels: the layer's own drawing keeps to its body box.
void Layer::drawBody(GraphicsContext& ctx) const {
    Rect b = bounds_.standardized();
    const bool showsOwn = reachesRepaint(ctx, bodyBox());
    if (!showsOwn && (masksToBounds_ || sublayers_.empty())) return;
    bool group = opacity_ < 1;
    // A group is as large as the clip: in a repaint, whose clip spans all its rectangles, it is
    // first cut to the whole pixels around the layer.
    const bool narrowed = group && gRepainting && clipToPixelsAround(ctx, drawnBox());
    if (group) ctx.beginTransparencyLayer(opacity_ > 0 ? opacity_ : 0);
    if (showsOwn && !backgroundColor_.isClear()) {
        ctx.setFillColor(backgroundColor_);
        if (cornerRadius_ > 0) {
            ctx.fillRoundedRect(b, cornerRadius_);
        } else {
            ctx.fillRect(b);
        }
    }
    ctx.saveState();
    std::optional<ClipToBounds> clipped;
    if (masksToBounds_) {
        if (cornerRadius_ > 0) {
            ctx.clipToRoundedRect(b, cornerRadius_);
        } else {
            ctx.clipToRect(b);
        }
        clipped.emplace(ctx, b, cornerRadius_ > 0);
    }
    if (showsOwn) drawContent(ctx);
    // A copy: drawing code must not change the tree, but a change must not break the walk.
    auto subs = sublayers_;
    for (const auto& sub : subs) sub->drawInSuperlayer(ctx);
    clipped.reset();
    ctx.restoreState();
    if (showsOwn && borderWidth_ > 0 && !borderColor_.isClear()) {
        ctx.setStrokeColor(borderColor_);
        ctx.setLineWidth(borderWidth_);
        Rect inner = b.inset(borderWidth_ / 2, borderWidth_ / 2);
        if (cornerRadius_ > 0) {
            ctx.strokeRoundedRect(inner, std::max(0.0f, cornerRadius_ - borderWidth_ / 2));
        } else {
            ctx.strokeRect(inner);
        }
    }
    if (group) ctx.endTransparencyLayer();
    if (narrowed) ctx.restoreState();
}

void Layer::drawContent(GraphicsContext& ctx) const {
    Rect b = bounds_.standardized();
    if (contents_) {
        Rect dest = view_ ? contentRect(view_->contentMode(), b, contents_->size()) : b;
        ctx.drawImage(*contents_, dest);
    }
    if (!view_) return;
    auto keep = view_->weak_from_this().lock();
    ctx.saveState();
    {
        // A drawRect that throws must not leave its context current for whoever draws next.
        struct Pushed {
            explicit Pushed(GraphicsContext& c) { pushContext(c); }
            ~Pushed() { popContext(); }
        } pushed(ctx);
        view_->drawRect(ctx, b);
    }
    ctx.restoreState();
}

}  // namespace ui
