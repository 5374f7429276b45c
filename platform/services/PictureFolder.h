#pragma once
// The pictures of a folder for the picker: the PNG and JPEG files directly in it. Symbolic
// links and subfolders are passed over, files are read without following links and only up to
// a size, and decoding goes through the image decoders' own limits. JPEG photos come back
// upright.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"

namespace ui {

class PictureFolder {
  public:
    static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;
    static constexpr std::size_t kMaxPictures = 1000;

    // The folder the picker shows: the "picturesFolder" setting, else $XDG_PICTURES_DIR, else
    // ~/Pictures.
    static std::string defaultFolder();
    // Names ending in .png, .jpg or .jpeg (any case), sorted, at most kMaxPictures.
    static std::vector<std::string> pictureNames(const std::string& folder);
    // nullptr when the file is a link, too large, or not a decodable PNG or JPEG.
    static ImagePtr load(const std::string& path);
};

}  // namespace ui
