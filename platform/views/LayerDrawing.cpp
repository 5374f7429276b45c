// The drawing half of Layer: the layer tree drawn into a graphics context.

#include <algorithm>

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

}  // namespace

void Layer::renderInContext(GraphicsContext& ctx) const {
    ctx.saveState();
    drawBody(ctx);
    ctx.restoreState();
}

void Layer::renderInside(GraphicsContext& ctx, const std::vector<Rect>& rects) const {
    struct Repainting {
        const std::vector<Rect>* was = gRepainting;
        explicit Repainting(const std::vector<Rect>& rects) { gRepainting = &rects; }
        ~Repainting() { gRepainting = was; }
    } repainting(rects);
    renderInContext(ctx);
}

void Layer::drawInSuperlayer(GraphicsContext& ctx) const {
    if (hidden_ || opacity_ <= 0) return;
    ctx.saveState();
    ctx.concat(transformToSuperlayer());
    drawBody(ctx);
    ctx.restoreState();
}

// ctx is in this layer's bounds coordinates. In a repaint, what lies outside the clip is skipped,
// which draws the same pixels: the layer's own drawing keeps to its body box.
void Layer::drawBody(GraphicsContext& ctx) const {
    Rect b = bounds_.standardized();
    const bool showsOwn = reachesRepaint(ctx, bodyBox());
    if (!showsOwn && (masksToBounds_ || sublayers_.empty())) return;
    bool group = opacity_ < 1;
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
    if (masksToBounds_) {
        if (cornerRadius_ > 0) {
            ctx.clipToRoundedRect(b, cornerRadius_);
        } else {
            ctx.clipToRect(b);
        }
    }
    if (showsOwn) drawContent(ctx);
    // A copy: drawing code must not change the tree, but a change must not break the walk.
    auto subs = sublayers_;
    for (const auto& sub : subs) sub->drawInSuperlayer(ctx);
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
