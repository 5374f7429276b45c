#pragma once
// What the image picker tells its delegate: the picture chosen, or that the person gave up.

#include "platform/graphics/Image.h"

namespace ui {

class ImagePickerController;

// What a pick hands over. There is no editing, so only the original picture.
struct ImagePickerMediaInfo {
    ImagePtr originalImage;
};

class ImagePickerControllerDelegate {
  public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController* picker,
                                                                    const ImagePickerMediaInfo& info) = 0;
    // The default takes a modally presented picker away.
    virtual void imagePickerControllerDidCancel(ImagePickerController* picker);
};

}  // namespace ui
