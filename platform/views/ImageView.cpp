/*
 * Picks which of two images shows and hands it to the view's layer as its contents. Each setter
 * stores its value and pushes the choice again, which keeps the layer in step with both images and
 * the flag.
 */
#include "platform/views/ImageView.h"

namespace ui {

ImageView::ImageView() : ImageView(Rect{}) {}

ImageView::ImageView(Rect frame) : View(frame) {
    userInteractionEnabled = false;
    opaque = false;
}

ImageView::ImageView(ImagePtr image) : ImageView(Rect{}) {
    // Read before the move below empties image; a null image leaves the frame empty.
    if (image) setFrame({Point{}, image->size()});
    setImage(std::move(image));
}

// The image is the layer's contents, so plain sublayers (overlays) draw above it.
void ImageView::showImage() { layer()->setContents(displayedImage()); }

void ImageView::setImage(ImagePtr image) {
    image_ = std::move(image);
    showImage();
}

void ImageView::setHighlightedImage(ImagePtr image) {
    highlightedImage_ = std::move(image);
    showImage();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    showImage();
}

const ImagePtr& ImageView::displayedImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

}  // namespace ui
