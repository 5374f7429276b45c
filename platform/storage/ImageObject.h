#pragma once
// An image in an archive, coded as the tablet's image category codes it: an object of class
// "UIImage" whose key "UIImage" holds the PNG encoding. Undecodable or oversized pictures read
// as an object with no image, so that callers can treat them as missing.
//
// The PNG bytes of each live image are remembered (those it was decoded from, or those made at
// its first encoding), so saving an unchanged image again costs no encoding.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/storage/Codable.h"

namespace ui {

class Decoder;

class ImageObject : public Codable {
  public:
    using Bytes = std::vector<std::uint8_t>;

    // Decoding refuses pictures of more pixels than this, whatever their sides.
    static constexpr std::int64_t kMaxPixelCount = 32 * 1024 * 1024;

    ImagePtr image;
    std::shared_ptr<const Bytes> png;  // what is written; made from image when empty

    static std::shared_ptr<Codable> decode(Decoder& decoder);
    // The PNG encoding of an image, made once while the image lives.
    static std::shared_ptr<const Bytes> pngFor(const ImagePtr& image);

    std::string className() const override { return "UIImage"; }
    void encodeWithCoder(Coder& coder) const override;
};

}  // namespace ui
