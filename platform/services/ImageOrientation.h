#pragma once
// Photos from cameras are often stored sideways with an EXIF orientation tag that says how to
// show them. The picker hands on photos upright, so whatever scales them later sees the picture
// the person saw.

#include <cstdint>
#include <vector>

#include "platform/graphics/Image.h"

namespace ui {

class ImageOrientation {
  public:
    // The EXIF orientation (1 to 8) of JPEG data; 1 when there is none or it cannot be read.
    static int exifOrientation(const std::vector<std::uint8_t>& jpeg);
    // The image turned and mirrored as the orientation says, so that it shows upright; the image
    // itself for orientation 1 or an unknown one.
    static ImagePtr upright(const ImagePtr& image, int orientation);
};

}  // namespace ui
