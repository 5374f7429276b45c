#include "model/PageRendering.h"

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/View.h"

namespace wm {

namespace {

// Ends an image context however the drawing inside it ends.
struct ImageContextScope {
    ImageContextScope(ui::Size size, float scale) { ui::beginImageContext(size, false, scale); }
    ~ImageContextScope() { ui::endImageContext(); }
};

ui::Size atLeastOnePoint(ui::Size s) { return {std::max(1.0f, s.width), std::max(1.0f, s.height)}; }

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

}  // namespace wm
