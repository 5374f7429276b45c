#pragma once
// The pictures a page makes of itself, drawn through the graphics layer's image contexts, and the
// page preview kept from one edit to the next.

#include <memory>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/graphics/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ui {
class DamageRegion;
class Layer;
class View;
}  // namespace ui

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

// A canvas view's preview (the view at kPreviewScale) and thumbnail, kept between drawings. The
// first drawing is whole; from then on the view's layers record what changes in their drawing
// (Layer::setDamageRecord), and an update draws again only the layers that reach what changed,
// on a scratch surface, and copies those pixels into the kept preview; the thumbnail is squeezed
// from it again. Texts whose glyphs reach past their layer (which the record does not see) are
// remembered from the drawing (setTextInkObserver) and drawn again with what they cover. The
// pictures are those renderViewImage and thumbnailFromPreview make of the view as it is now,
// pixel for pixel; an unchanged view costs nothing.
class KeptPagePreview {
  public:
    explicit KeptPagePreview(const ui::View& view);
    // Stops the view's recording.
    ~KeptPagePreview();
    KeptPagePreview(const KeptPagePreview&) = delete;
    KeptPagePreview& operator=(const KeptPagePreview&) = delete;

    bool isOf(const ui::View& view) const;
    // Brings the preview of canvasSize points and the thumbnail up to what the view draws now;
    // false when nothing had changed. The next update draws everything again after forget().
    bool update(ui::Size canvasSize);
    void forget();
    // The thumbnail as of the last update: the same image until an update draws something.
    const ui::ImagePtr& thumbnail() const { return thumbnail_; }
    // A copy of the preview as of the last update; nullptr before one or for an unusable size.
    ui::ImagePtr preview() const;
    // What the last update drew again, as a share of the preview's pixels (0 to 1).
    double lastDrawnShare() const { return lastDrawnShare_; }

  private:
    // A text in the preview whose glyphs reach past its rectangle, in preview pixels.
    struct Overflow {
        ui::Rect rect, ink;
        bool operator==(const Overflow&) const = default;
    };

    std::vector<ui::Rect> drawChanges(const std::vector<ui::Rect>& changed);
    void drawPreview(cairo_surface_t* target, const std::vector<ui::Rect>* rects,
                     std::vector<Overflow>& found);
    void drawThumbnail();

    std::weak_ptr<ui::Layer> layer_;
    std::shared_ptr<ui::DamageRegion> record_;
    cairo_surface_t* preview_ = nullptr;
    // Where the layers that reach what changed are drawn before it is copied into preview_.
    cairo_surface_t* scratch_ = nullptr;
    cairo_surface_t* thumbnailSurface_ = nullptr;
    ui::ImagePtr thumbnail_;
    std::vector<Overflow> overflows_;
    // What a change of the view's own layer would draw differently, as of the last update.
    ui::Rect bounds_;
    float opacity_ = 1;
    bool masks_ = false;
    int width_ = 0, height_ = 0;
    double lastDrawnShare_ = 0;
};

}  // namespace wm
