#pragma once
// The pictures a page makes of itself, drawn through the graphics layer's image contexts.

#include "platform/base/Geometry.h"
#include "platform/graphics/Image.h"

namespace ui {
class View;
}

namespace wm {

// The page strip's thumbnail size, and the part of it the page is squeezed into.
inline const ui::Size kThumbnailSize{107, 81};
inline const ui::Rect kThumbnailPageRect{0, 0, 102, 76};
// The page preview's size against the canvas.
inline constexpr float kPreviewScale = 0.1f;

// The view's layer drawn into a new image of imageSize points, scaled by scale.
ui::ImagePtr renderViewImage(const ui::View& view, ui::Size imageSize, float scale);
// A thumbnail: preview stretched into kThumbnailPageRect, the rest transparent.
ui::ImagePtr thumbnailFromPreview(const ui::ImagePtr& preview);
// The thumbnail of a page whose canvas view could not be built: a white page.
ui::ImagePtr whitePageThumbnail();

}  // namespace wm
