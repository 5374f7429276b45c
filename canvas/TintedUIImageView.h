#pragma once
// An image view that can lay a flat colour over its picture: a plain layer at sublayer 0 of the
// view's layer, above the picture and below later sublayers. Element classes build every
// colourable piece from it.

#include <optional>

#include "platform/base/Color.h"
#include "platform/views/ImageView.h"
#include "platform/views/Layer.h"

namespace wm {

class TintedUIImageView : public ui::ImageView {
  public:
    using ui::ImageView::ImageView;
    ~TintedUIImageView() override;

    std::optional<ui::Color> overlayColor;
    ui::LayerPtr overlayLayer;  // made on the first colour, dropped with no colour
    bool isVisible = false;

    // With a colour: the overlay is made if needed and covers the bounds as they are now (the
    // frame of a turned piece is its bounding box, so it is not used). Without: the bare picture.
    void setOverlayColor(std::optional<ui::Color> color);
    void removeOverlayLayer();
    void addOverlayLayer();
};

}  // namespace wm
