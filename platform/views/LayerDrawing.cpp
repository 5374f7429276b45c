// The drawing half of Layer: the layer tree drawn into a graphics context.

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Layer.h"
#include "platform/views/View.h"

namespace ui {

void Layer::renderInContext(GraphicsContext& ctx) const {
    ctx.saveState();
    drawBody(ctx);
    ctx.restoreState();
}

void Layer::drawInSuperlayer(GraphicsContext& ctx) const {
    if (hidden_ || opacity_ <= 0) return;
    ctx.saveState();
    ctx.concat(transformToSuperlayer());
    drawBody(ctx);
    ctx.restoreState();
}

// ctx is in this layer's bounds coordinates.
void Layer::drawBody(GraphicsContext& ctx) const {
    Rect b = bounds_.standardized();
    bool group = opacity_ < 1;
    if (group) ctx.beginTransparencyLayer(opacity_ > 0 ? opacity_ : 0);
    if (!backgroundColor_.isClear()) {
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
    drawContent(ctx);
    // A copy: drawing code must not change the tree, but a change must not break the walk.
    auto subs = sublayers_;
    for (const auto& sub : subs) sub->drawInSuperlayer(ctx);
    ctx.restoreState();
    if (borderWidth_ > 0 && !borderColor_.isClear()) {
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
