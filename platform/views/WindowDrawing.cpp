// The drawing half of Window: the whole tree into a context or an image.

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Window.h"

namespace ui {

void Window::draw(GraphicsContext& ctx) {
    auto keep = sharedView();
    layoutIfNeeded();
    // In window coordinates (the window's bounds); the window's own hidden flag does not stop a
    // host that asked for it.
    layer()->renderInContext(ctx);
}

void Window::drawInside(GraphicsContext& ctx, const std::vector<Rect>& rects) {
    auto keep = sharedView();
    layoutIfNeeded();
    layer()->renderInside(ctx, rects, true);
}

ImagePtr Window::renderToImage(float scale) {
    beginImageContext(bounds().size, false, scale);
    ImagePtr image;
    if (GraphicsContext* ctx = currentContext()) {
        draw(*ctx);
        image = imageFromCurrentImageContext();
    }
    endImageContext();
    return image;
}

}  // namespace ui
