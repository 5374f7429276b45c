#pragma once
// The photo album: the app home's Photos/ folder. Saving writes the image as a PNG file under a
// name of its own; the completion runs later on the main run loop, never inside the call, with
// ok or the reason it failed.

#include <functional>
#include <string>

#include "platform/graphics/Image.h"

namespace ui {

class PhotoAlbum {
  public:
    using Completion = std::function<void(bool ok, const std::string& error)>;

    static void saveImage(const ImagePtr& image, Completion completion);
};

}  // namespace ui
