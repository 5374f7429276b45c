/*
 * Keeps one flat colour layer over the picture and switches it on and off without losing it.
 * Setting a colour makes or updates the layer, removing only detaches it, and adding puts the same
 * layer back.
 */
#include "canvas/TintedUIImageView.h"

namespace wm {

TintedUIImageView::~TintedUIImageView() {
    if (overlayLayer) overlayLayer->removeFromSuperlayer();
}

void TintedUIImageView::setOverlayColor(std::optional<ui::Color> color) {
    overlayColor.reset();
    if (!color) {
        if (overlayLayer) overlayLayer->removeFromSuperlayer();
        overlayLayer.reset();
        isVisible = false;
        return;
    }
    overlayColor = color;
    // A layer that removeOverlayLayer detached is resized and recoloured here but stays detached
    // until addOverlayLayer.
    if (!overlayLayer) {
        overlayLayer = std::make_shared<ui::Layer>();
        layer()->insertSublayer(overlayLayer, 0);
    }
    overlayLayer->setFrame({0, 0, bounds().size.width, bounds().size.height});
    overlayLayer->setBackgroundColor(*color);
    setNeedsDisplay();
}

void TintedUIImageView::removeOverlayLayer() {
    if (overlayLayer) overlayLayer->removeFromSuperlayer();
    isVisible = false;
}

void TintedUIImageView::addOverlayLayer() {
    if (overlayLayer) layer()->insertSublayer(overlayLayer, 0);
    isVisible = true;
    setNeedsDisplay();
}

}  // namespace wm
