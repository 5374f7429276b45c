#pragma once
// A view that shows an image, laid into its bounds by its content mode; the highlighted image,
// when there is one, shows while the view is highlighted. Takes no touches unless told to.

#include "platform/graphics/Image.h"
#include "platform/views/View.h"

namespace ui {

class ImageView : public View {
  public:
    ImageView();
    explicit ImageView(Rect frame);
    // Sized to the image.
    explicit ImageView(ImagePtr image);

    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    const ImagePtr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // What shows now.
    const ImagePtr& displayedImage() const;

  private:
    void showImage();

    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace ui
